#include "app/game.h"

#include <malloc.h>

#include <chrono>
#include <stdexcept>

#include "app/first_scene.h"
#include "app/quit_signal.h"
#include "app/scene_catalog.h"
#include "backend/embedded.h"
#include "backend/http_backend.h"
#include "backend/settings_file.h"
#include "core/game_manager.h"
#include "core/kit_popups.h"
#include "engine/audio/mixer.h"
#include "engine/render/frame_pacer.h"
#include "engine/resources/paths.h"
#include "engine/skeleton/skeleton_library.h"
#include "engine/view/camera.h"
#include "engine/widgets/glyph_warmup.h"
#include "engine/widgets/label.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/text_input.h"
#include "platform/owner_file.h"
#include "ui_kit/store_sheets.h"

namespace app {
namespace {

constexpr const char* kWindowTitle = "Quelbrine";
// The backend's answers are handed over before the pointer's events, so that a tap sees what they changed.
constexpr int kBackendStage = engine::widgets::PointerEvents::kStage - 100;
constexpr engine::Color kBackground = engine::kBlack;
constexpr std::string_view kPlayerIdPreference = "playerId";
// Told to every object when the platform sends the game to the background: a phone's home key, or a window
// minimised on a desktop. The battle scenes answer with their pause dialog.
constexpr std::string_view kBackgroundMessage = "OnApplicationPause";
// Glyphs drawn ahead for the screens, a frame's share: small beside a frame, and after it is handed over.
constexpr double kGlyphWarmupSeconds = 0.001;

bool sentToBackground(const SDL_Event& event) {
  return event.type == SDL_APP_WILLENTERBACKGROUND ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED);
}

// SDL must leave SIGINT and SIGTERM to the game (catchQuitSignals), which quits in order on them.
engine::render::Window openWindow(int width, int height) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return engine::render::Window(kWindowTitle, width, height);
}

// The service inside the game takes its own rules (currencies, title data, coupons) from "backend.json" beside its
// database when there is one, else its defaults.
backend::BackendSettings embeddedServiceSettings(const std::filesystem::path& database) {
  constexpr std::size_t kMostSettingsBytes = 1 << 20;
  const std::filesystem::path file = database.parent_path() / "backend.json";
  const std::optional<std::string> text = platform::readFile(file, kMostSettingsBytes);
  if (!text) return {};
  backend::Outcome<backend::BackendSettings> parsed = backend::parseBackendSettings(*text);
  if (!parsed) throw std::runtime_error(file.string() + ": " + parsed.error().message);
  return std::move(parsed.value());
}

std::unique_ptr<backend::Client> startBackend(const platform::Settings& settings,
                                              std::shared_ptr<const backend::Clock> clock,
                                              backend::Client::TimeSource time) {
  if (!settings.backend.url.empty()) {
    return backend::startRemote({.url = settings.backend.url, .allowPlainHttp = settings.plainHttp},
                                settings.developerSecret, std::move(time));
  }
  backend::BackendSettings service = embeddedServiceSettings(settings.backend.file);
  service.titleId = settings.titleId;
  service.developerSecret = settings.developerSecret;
  return backend::startEmbedded(settings.backend.file, std::move(service), std::move(clock), std::move(time));
}

// Atlas pages are large and come and go with the scenes. Each is given back to the system as it goes, so that what the
// game holds follows what it shows; by default the allocator keeps such blocks once one has been freed, and the
// game's memory only ever grows. Fixing that threshold also fixes the one for trimming the heap's top at its small
// default, and the buffers the renderer makes and frees each frame were given back and faulted in again each frame:
// the top keeps what a busy frame's drawing takes and frees (some 8 MB in the software rasteriser's many small
// blocks, a screen over the fighting hub) before it is trimmed. A large block is larger than the megabyte buffers
// through which the GL driver streams each frame's vertices: mapped afresh, each was faulted in as it filled and
// given back after, a few milliseconds in the frames that changed buffers. Atlas pages are larger still.
bool releaseLargeBlocks() {
  constexpr int kLargeBlockBytes = 2 << 20, kFrameBytes = 16 << 20;
  return mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes) == 1 && mallopt(M_TRIM_THRESHOLD, kFrameBytes) == 1;
}

}  // namespace

Game::Game(GameOptions options)
    : largeBlocksReleased_(releaseLargeBlocks()),
      settings_(platform::loadSettings(options.launch)),
      firstScene_(options.firstScene.value_or(std::string(kFirstScene))),
      language_(options.language.value_or(platform::systemLanguage())),
      device_(std::make_unique<platform::DeviceServices>(settings_, engine::resources::root(),
                                                         [this] { return world_->clocks().realTime(); })),
      backendClock_(options.backendClock ? options.backendClock : std::make_shared<backend::SystemClock>()),
      client_(startBackend(settings_, backendClock_, [this] { return clientTime_; })),
      window_(openWindow(options.width, options.height)),
      renderer_(window_),
      atlases_(engine::render::Atlases::besideBinary(), renderer_),
      glyphs_(fonts_, renderer_),
      world_(std::make_unique<engine::World>(options.seed)),
      prefabs_(std::make_unique<engine::Prefabs>(*world_, templates_)) {
  templates_.loadAllStyles();
  world_->attach(std::make_unique<engine::WorldPrefabs>(engine::WorldPrefabs{prefabs_.get()}));
  world_->attach(std::make_unique<engine::skeleton::SkeletonLibrary>(engine::resources::root(), atlases_));
  engine::audio::mixerOf(*world_);
  engine::widgets::pointerEventsOf(*world_);
  world_->addFrameStage(kBackendStage, [this] {
    clientTime_ = world_->clocks().realTime();
    client_->poll();
  });
  engine::widgets::spriteSettingsOf(*world_).sprites = &atlases_;
  engine::widgets::clipboardSettingsOf(*world_).clipboard = &clipboard_;
  SDL_StopTextInput();  // SDL starts it with the window; it runs only while a field has the focus
  auto& text = engine::widgets::textSettingsOf(*world_);
  text.glyphs = &glyphs_;
  text.script = engine::text::scriptForLanguage(platform::languageName(language_));
  registerScenes(world_->scenes(), *prefabs_);
  provideCore();
  followWindow();
}

Game::~Game() {
  quit();
  quelbrine::GameManager::provide({});
}

void Game::provideCore() {
  popups_ = std::make_unique<quelbrine::KitPopups>(*world_, *prefabs_);
  quelbrine::fillKitServices(*world_);
  platform::DeviceServices& device = *device_;
  sheets_ = std::make_unique<quelbrine::ui_kit::StoreSheets>(*world_, *prefabs_, device.store, device.video);
  quelbrine::GameManager::provide({
      .world = world_.get(),
      .backend = client_.get(),
      .plainPreferences = &device.preferences.plain,
      .sealedPreferences = &device.preferences.tamperEvident,
      .signIn = &device.signIn,
      .store = &device.store,
      .video = &device.video,
      .links = &device.links,
      .popups = popups_.get(),
      .profanity = &device.profanityFilter,
      .chatRoom = settings_.links.chatRoom,
      .communityBoard = settings_.links.communityBoard,
      .volunteersMail = settings_.links.translatorsMail,
      .volunteersSubject = settings_.links.translatorsSubject,
      .deviceId = device.deviceId,
      .systemLanguage = language_,
      .storePage = settings_.links.storePage,
      .privacyKorean = settings_.links.privacyKorean,
      .privacyEnglish = settings_.links.privacyEnglish,
      .titleId = settings_.titleId,
      // A quit asked for by the game itself (a dialog's button, an alert) takes the same orderly way as the window's
      // closing, once the frame that asked for it has ended.
      .quitApplication = [this] { quitAsked_ = true; },
      // The core waits for its last writes: the worker carries them out, and the core polls for the answers.
      .wait = [this](double) { client_->waitForWorker(); },
  });
}

void Game::quit() {
  if (hasQuit()) return;
  // The core, if a scene has asked for it, stamps the quit time and writes what it holds before the world goes.
  for (engine::Object* root : world_->roots())
    if (auto* core = root->getInChildren<quelbrine::GameManager>()) {
      core->quitInOrder();
      break;
    }
  world_->quit();
}

void Game::start() { world_->scenes().load(firstScene_); }

void Game::run() {
  using Clock = std::chrono::steady_clock;
  engine::render::FramePacer pacer;
  Clock::time_point last = Clock::now();
  while (!hasQuit()) {
    const Clock::time_point now = Clock::now();
    frame(std::chrono::duration<double>(now - last).count());
    last = now;
    pacer.wait();
  }
}

void Game::frame(double realSeconds) {
  step(realSeconds);
  if (hasQuit()) return;
  if (!window_.minimized()) {
    draw();
    renderer_.present();
  }
  // While the GPU draws the frame.
  prepareAhead();
}

void Game::advance(double realSeconds) {
  step(realSeconds);
  if (hasQuit()) return;
  prepareAhead();
}

// Pages read ahead go to the GPU, and glyphs the hub's screens will show are drawn, a little a frame.
void Game::prepareAhead() {
  atlases_.uploadReadPages();
  engine::widgets::glyphWarmupOf(*world_).warm(glyphs_, kGlyphWarmupSeconds);
}

void Game::step(double realSeconds) {
  atlases_.beginFrame();
  pumpEvents();
  followWindow();
  world_->frame(realSeconds);
  if (quitAsked_) return quit();
  // A new scene lets go of the pages it has not used in its first seconds, drawn or not: what it makes as it starts
  // may draw from pages the last scene had. The frames between are noted as they are drawn.
  if (const std::uint64_t shown = world_->scenes().shownCount(); shown != shownScenes_) {
    shownScenes_ = shown;
    sceneShownIn_ = atlases_.frame();
    secondsToSettle_ = kSecondsToSettle;
    noteDrawnPages();
  } else if (world_->scenes().changing() && !changing_) {
    // As a change begins, the scene left keeps only what it draws: what it read ahead for later is not needed.
    noteDrawnPages();
    atlases_.dropPagesUnusedSince(atlases_.frame());
  } else if (secondsToSettle_ > 0 && (secondsToSettle_ -= realSeconds) <= 0) {
    secondsToSettle_ = 0;
    noteDrawnPages();
    atlases_.dropPagesUnusedSince(sceneShownIn_);
  }
  changing_ = world_->scenes().changing();
  followFocus();
}

void Game::noteDrawnPages() {
  drawList_.clear();
  engine::widgets::paintWorld(*world_, drawList_);
  atlases_.noteDrawn(drawList_);
}

void Game::draw() {
  renderer_.clear(kBackground);
  drawList_.clear();
  engine::widgets::paintWorld(*world_, drawList_);
  renderer_.draw(drawList_);
  if (secondsToSettle_ > 0) atlases_.noteDrawn(drawList_);
  // The scene change fades over everything, on the real clock.
  renderer_.fade(world_->scenes().fadeOpacity());
}

engine::Vec2 Game::windowSize() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_.handle(), &width, &height);
  return {static_cast<double>(width), static_cast<double>(height)};
}

std::string Game::customId() {
  const std::string stored = device_->preferences.tamperEvident.getString(kPlayerIdPreference);
  return stored.empty() ? device_->deviceId : stored;
}

void Game::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT)
      quit();
    else if (sentToBackground(event))
      sendToBackground();
    else
      input_.handle(event, world_->input(), windowSize());
  }
  if (quitSignalled()) quit();
}

void Game::sendToBackground() { world_->broadcastToRoots(kBackgroundMessage); }

void Game::followFocus() {
  const bool typing = engine::widgets::pointerEventsOf(*world_).focused() != nullptr;
  if (typing == typing_) return;
  typing_ = typing;
  if (typing)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void Game::followWindow() {
  engine::view::camerasOf(*world_).setWindow(windowSize());
  glyphs_.setPixelsPerUnit(renderer_.view().pixelsPerUnit);
}

}  // namespace app
