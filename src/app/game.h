#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/sdl_clipboard.h"
#include "backend/client.h"
#include "backend/clock.h"
#include "core/popup_kit.h"
#include "engine/input/sdl_input.h"
#include "engine/render/atlases.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/resources/prefabs.h"
#include "engine/resources/template.h"
#include "engine/scene/world.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_cache.h"
#include "platform/command_line.h"
#include "platform/device_services.h"
#include "platform/language.h"
#include "platform/settings.h"

namespace quelbrine::ui_kit {
class StoreSheets;
}

namespace app {

struct GameOptions {
  platform::LaunchOptions launch;
  std::uint64_t seed = 0;
  // The device's system language; the locale's when unset.
  std::optional<platform::Language> language;
  int width = 1280, height = 720;
  // What the embedded service tells the time by; the system clock when unset.
  std::shared_ptr<const backend::Clock> backendClock;
  // The scene the run starts in; the game's own first scene when unset.
  std::optional<std::string> firstScene;
};

// One run of the game: the device's settings and services, the backend client, the window and renderer, the
// content (atlases, fonts, templates, skeletons, sounds) and the world that plays the scenes.
//
// Each constructor step throws what stops the game: render::NoDisplayError, platform::SettingsError,
// resources::ContentError, skeleton::SkeletonError or another std::runtime_error naming its file.
class Game {
 public:
  explicit Game(GameOptions options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Shows the first scene; the game's own flow goes on from there.
  void start();
  // Plays in real time at 40 frames a second, sleeping in between, until the game quits: by itself, by its
  // window's closing, or by SIGINT or SIGTERM once the program has called catchQuitSignals.
  void run();

  // One frame of `realSeconds`: the window's events become input, the world advances, and the frame is drawn
  // unless the window is minimised.
  void frame(double realSeconds);
  // The same frame without drawing it, for a run that nobody watches while it waits.
  void advance(double realSeconds);
  // Draws the world as it stands into the renderer, without presenting it.
  void draw();
  // The atlases, to look at which pages are in.
  const engine::render::Atlases& atlases() const { return atlases_; }

  // The player leaves the game for another application (or minimises its window): every root object hears
  // "OnApplicationPause".
  void sendToBackground();

  // An orderly quit, outside a frame: the core writes what it holds, then every object goes.
  void quit();
  bool hasQuit() const { return world_->hasQuit(); }

  engine::World& world() { return *world_; }
  engine::render::Renderer& renderer() { return renderer_; }
  engine::render::Window& window() { return window_; }
  backend::Client& backend() { return *client_; }
  const platform::Settings& settings() const { return settings_; }
  platform::DeviceServices& device() { return *device_; }
  platform::Language language() const { return language_; }
  // The window's size in the unit of pointer positions.
  engine::Vec2 windowSize() const;
  // The id this device logs in to its account with.
  std::string customId();

 private:
  // The frame's input, logic and the pages a new scene lets go of.
  void step(double realSeconds);
  void prepareAhead();
  // Paints the world as it stands and notes the pages it draws from.
  void noteDrawnPages();
  void provideCore();
  void pumpEvents();
  void followWindow();
  void followFocus();

  bool largeBlocksReleased_;  // set first, before anything large is allocated
  platform::Settings settings_;
  std::string firstScene_;
  platform::Language language_;
  std::unique_ptr<platform::DeviceServices> device_;
  std::shared_ptr<const backend::Clock> backendClock_;
  // The client's own time, read from the world's real clock as each frame hands its answers over: an answer held
  // back for a test comes on the clock the game runs on, the driver's virtual one in a driven run.
  double clientTime_ = 0;
  std::unique_ptr<backend::Client> client_;
  engine::render::Window window_;
  engine::render::Renderer renderer_;
  engine::render::Atlases atlases_;
  engine::text::FontLibrary fonts_;
  engine::text::GlyphCache glyphs_;
  engine::resources::TemplateLibrary templates_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Prefabs> prefabs_;
  std::unique_ptr<quelbrine::PopupKit> popups_;             // the core's alerts, dialogs and toasts
  std::unique_ptr<quelbrine::ui_kit::StoreSheets> sheets_;  // the store's and the video's sheets
  SdlClipboard clipboard_;
  bool typing_ = false;     // the platform's text input runs while a field has the focus
  bool quitAsked_ = false;  // the game asked to quit during the last frame
  engine::SdlInput input_;
  engine::render::DrawList drawList_;
  std::uint64_t shownScenes_ = 0;  // the scene manager's count of shown scenes at the end of the last frame
  // A new scene keeps every page for its first seconds (the raid makes its figures once its fight begins), then
  // lets go of what it has not used since it was shown.
  static constexpr double kSecondsToSettle = 2;
  std::uint64_t sceneShownIn_ = 0;
  double secondsToSettle_ = 0;
  bool changing_ = false;  // whether a scene change was under way at the end of the last frame
};

}  // namespace app
