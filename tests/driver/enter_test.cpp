#include <gtest/gtest.h>

#include <functional>

#include "driver_fixture.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/pointer_events.h"

namespace {

constexpr int kPopupDepth = 10;

// A button of the stand-in scenes: a hit area that runs its action when clicked.
class Action final : public engine::Component, public engine::widgets::PointerHandler {
 public:
  std::function<void(Action&)> run;
  void onClick() override { run(*this); }
};

// The nickname field: focused by a press, it keeps what is typed.
class Field final : public engine::Component,
                    public engine::widgets::PointerHandler,
                    public engine::widgets::KeyboardHandler {
 public:
  std::string text;
  void onClick() override { engine::widgets::pointerEventsOf(world()).focus(&object()); }
  void onText(const std::string& typed) override { text += typed; }
};

engine::Object& button(engine::Object& parent, const std::string& name, std::function<void(Action&)> run) {
  engine::Object& made = parent.addChild(name);
  made.add<engine::physics::BoxCollider>().size = {200, 80};
  made.add<Action>().run = std::move(run);
  return made;
}

// The title's flow as its scenes will hold it: start, then the consent, then the nickname, then the intro's skip.
class EnterTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    auto& scenes = driver->game().world().scenes();
    scenes.add("Showcase", [this](engine::Scene& scene) { buildTitle(scene); });
    scenes.add("Intro", [](engine::Scene& scene) {
      scene.createRoot("camera").add<engine::view::Camera>();
      button(scene.createRoot("story"), "skip", [](Action& skip) { skip.world().scenes().fadeTo("Game"); });
    });
    scenes.add("Game", [](engine::Scene& scene) { scene.createRoot("camera").add<engine::view::Camera>(); });
  }

  void buildTitle(engine::Scene& scene) {
    scene.createRoot("camera").add<engine::view::Camera>();
    // The popups are drawn over the title, so that their buttons take the presses there.
    engine::Object& popup = scene.createRoot("privacyPopUp");
    popup.add<engine::widgets::Panel>().depth = kPopupDepth;
    engine::Object& dialog = scene.createRoot("InputDialog");
    dialog.add<engine::widgets::Panel>().depth = kPopupDepth;
    button(scene.createRoot("buttons"), "start", [&popup](Action&) { popup.setActive(true); });
    button(popup, "agree", [&popup, &dialog](Action&) {
      popup.setActive(false);
      dialog.setActive(true);
    });
    engine::Object& input = dialog.addChild("input");
    input.setPosition({0, 100});
    input.add<engine::physics::BoxCollider>().size = {400, 80};
    Field& field = input.add<Field>();
    button(dialog, "confirm", [this, &field](Action& confirm) {
      nickname = field.text;
      confirm.world().scenes().fadeTo("Intro");
    });
    popup.setActive(false);
    dialog.setActive(false);
  }

  std::string nickname;
};

TEST_F(EnterTest, TapsThroughTheTitleTheConsentTheNicknameAndTheIntroToTheHub) {
  run("enter Nemo\n");
  EXPECT_EQ(driver->game().world().scenes().currentName(), "Game");
  EXPECT_EQ(nickname, "Nemo");
}

TEST_F(EnterTest, GoesOnAsFarAsTheStepsAppear) {
  // An account that has agreed and has a name: start leads straight on.
  driver->game().world().scenes().add("Showcase", [](engine::Scene& scene) {
    scene.createRoot("camera").add<engine::view::Camera>();
    button(scene.createRoot("buttons"), "start", [](Action& start) { start.world().scenes().fadeTo("Game"); });
  });
  run("enter Nemo\n");
  EXPECT_EQ(driver->game().world().scenes().currentName(), "Game");
}

}  // namespace
