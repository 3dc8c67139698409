#pragma once

#include <memory>
#include <string>

#include "core/title/intro_scene.h"
#include "core/title/title_scene.h"
#include "core_fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_library.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_cache.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/text_input.h"
#include "platform/links.h"
#include "support/memory_texture.h"

namespace quelbrine::testing {

// The links the game asked the system to open.
class RecordingLinks final : public platform::LinkOpener {
 public:
  std::vector<std::string> opened;
  bool open(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
  bool openFile(const std::filesystem::path& page) override {
    opened.push_back(page.string());
    return true;
  }
};

// A device's run through the game's own title and intro scenes, with an empty hub at the end, tapped at the window
// pixels where a player would tap.
class SceneFlow : public CoreTest {
 protected:
  SceneFlow() { templates.loadAllStyles(); }

  GameManager& open(platform::Language language = platform::Language::English) {
    GameRun& r = newRun(language);
    r.services.links = &links;
    r.services.storePage = std::string(kStorePage);
    r.world.attach(std::make_unique<engine::skeleton::SkeletonLibrary>(engine::resources::root(), atlases));
    engine::view::camerasOf(r.world).setWindow({1280, 720});
    engine::widgets::pointerEventsOf(r.world);
    engine::widgets::textSettingsOf(r.world).glyphs = &glyphs;
    prefabs = std::make_unique<engine::Prefabs>(r.world, templates);
    for (const std::string name : {"Title", "Intro"})
      r.world.scenes().add(name, [this, name](engine::Scene& scene) { prefabs->fill(scene, "Scenes/" + name); });
    r.world.scenes().add("Game", [](engine::Scene& scene) { scene.createRoot("hub"); });
    GameManager& core = r.start();
    r.world.scenes().load("Title");
    r.settle();
    return core;
  }
  // The title once the login, the records and the version check are through.
  GameManager& openedTitle(platform::Language language = platform::Language::English) {
    GameManager& core = open(language);
    for (int i = 0; i < 400 && !(core.lobbyReady && core.nameReady && title()->server_version > 0); ++i) run->settle();
    EXPECT_GT(title()->server_version, 0) << "the version check answers";
    return core;
  }

  engine::World& world() { return run->world; }
  std::string scene() { return world().scenes().currentName(); }
  engine::Object* shown(std::string_view name) {
    for (engine::Object* root : world().roots())
      if (engine::Object* found = root->name() == name ? root : root->findDeep(name);
          found && found->activeInHierarchy())
        return found;
    return nullptr;
  }
  TitleScene* title() {
    engine::Object* object = shown("TitleScene");
    return object ? object->get<TitleScene>() : nullptr;
  }
  IntroScene* intro() {
    engine::Object* object = shown("IntroScene");
    return object ? object->get<IntroScene>() : nullptr;
  }

  // A press and release at the centre of the object's hit area, which must be the topmost one there; then the kit
  // button's click lock (0.2 s) passes, as between two taps of a player.
  void tap(std::string_view name) {
    engine::Object* target = shown(name);
    ASSERT_NE(target, nullptr) << name << " is shown";
    const auto* area = target->get<engine::physics::BoxCollider>();
    ASSERT_NE(area, nullptr) << name << " has a hit area";
    engine::view::View seen = engine::view::Camera::main(world())->view();
    seen.window = engine::view::camerasOf(world()).window();
    const engine::Vec2 pixel = seen.worldToScreen(target->worldTransform() * area->offset);
    ASSERT_EQ(engine::widgets::pointerEventsOf(world()).topmostAt(pixel), target) << name << " takes the press";
    world().input().push(engine::PointerDown{engine::kMousePointer, pixel});
    run->settle();
    world().input().push(engine::PointerUp{engine::kMousePointer, pixel});
    run->settle();
    run->run(kClickLock);
  }
  static constexpr double kClickLock = 0.25;

  void type(std::string_view text) {
    tap("input");
    world().input().push(engine::TextInput{std::string(text)});
    run->settle();
  }
  void press(engine::Key key) {
    world().input().push(engine::KeyDown{key});
    run->settle();
    world().input().push(engine::KeyUp{key});
    run->settle();
  }
  // Frames until the scene change has settled (the fades take real time).
  void settleChange() {
    for (int i = 0; i < 200 && world().scenes().changing(); ++i) run->settle();
  }
  std::string toast() {
    PopupRecord* shownToast = run->popups.find("toast");
    return shownToast ? shownToast->texts.at("Child/text") : std::string();
  }
  bool introDone() { return run->sealed.getInt("introdone", 0) == 1; }

  static constexpr std::string_view kStorePage = "https://quelbrine.example/store";
  RecordingLinks links;
  support::MemoryTextureMaker pages;
  engine::render::Atlases atlases{engine::render::Atlases::besideBinary(), pages};
  engine::text::FontLibrary fonts;
  engine::text::GlyphCache glyphs{fonts, pages};
  engine::resources::TemplateLibrary templates;
  std::unique_ptr<engine::Prefabs> prefabs;
};

}  // namespace quelbrine::testing
