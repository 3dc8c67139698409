/*
 * Opens popups built by hand, closes them by presses, direct calls and the Back key's function,
 * and checks what that does to game time, skeletons, callbacks and the popup object. A test lets
 * one frame pass after building, then moves the virtual clock in steps of 0.02 seconds to just
 * before and just after a delay: 0.2 seconds until a pause freezes the game, 0.4 until a closed
 * popup is destroyed. The figures share one tiny skeleton, written to a temporary folder, and
 * their speed shows whether the game is held.
 */
#include "ui_kit/ui_popup.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/skeleton/skeleton_fixture.h"
#include "engine/skeleton/skeleton_library.h"
#include "kit_fixture.h"
#include "ui_kit/tolvic_btn.h"

namespace quelbrine::ui_kit {
namespace {

using engine::skeleton::SkeletonAnimation;
using ::testing::ElementsAre;

class Popups : public Kit {
 protected:
  // Serves both as the button's place in its dialog and as the world point to tap, since dialogs
  // and camera lie at the origin. Two open dialogs therefore have their buttons on the same spot,
  // and the front one gets the press.
  static constexpr engine::Vec2 kClose{200, 150};

  Popups() {
    // The skeleton file has to be on disk before a figure asks for it by its path.
    std::filesystem::create_directories(skeletons_ / "Skeletons");
    std::ofstream(skeletons_ / "Skeletons/hero.xml")
        << R"(<Skeleton sprites="hero/"><Bone name="body"/><Slot name="body" bone="body" attachment="body"/></Skeleton>)";
    sprites_.add("hero/body", {{-20, 0}, {20, 60}});
    world.attach(std::make_unique<engine::skeleton::SkeletonLibrary>(skeletons_, sprites_));
  }
  ~Popups() override { std::filesystem::remove_all(skeletons_); }

  SkeletonAnimation& figure(const std::string& name) {
    SkeletonAnimation& figure = world.scene().createRoot(name).add<SkeletonAnimation>();
    figure.setDataPath("Skeletons/hero");
    return figure;
  }
  static double speedOf(SkeletonAnimation& figure) { return figure.skeleton().speed(); }

  // A dialog under the camera with a close button at its top right, wired when it opens.
  UIPopup& dialog(const std::string& name, int depth = 10) {
    engine::Object& object = camera.addChild(name);
    // Kept inactive until the close button is set, because the popup wires its buttons on
    // activation.
    object.setActive(false);
    object.add<engine::widgets::Panel>().depth = depth;
    UIPopup& popup = object.add<UIPopup>();
    popup.closeButton = area(object, "CloseBtn", kClose).add<TolvicBtn>();
    object.setActive(true);
    return popup;
  }

  engine::skeleton::testing::Sprites sprites_;
  // The process id and the test's name keep tests that run side by side from deleting each other's
  // folder.
  std::filesystem::path skeletons_ =
      std::filesystem::temp_directory_path() /
      ("popups-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(Popups, APausedPopupFreezesTheGameAfterAFifthOfASecondAndItsCloseButtonGivesTheTimeBack) {
  SkeletonAnimation& hero = figure("hero");
  SkeletonAnimation& enemy = figure("enemy");
  // Differs from the 1.6 given to the popup, so the end of the test can tell one common speed from
  // each figure's own one restored.
  enemy.setSpeed(1.5);
  UIPopup& pause = dialog("pause");
  world.frame(kFrame);
  pause.timePause(1.6f);
  // 0.18 seconds is still before the freeze; the 0.04 added below makes 0.22, just after it.
  run(0.18);
  EXPECT_EQ(world.clocks().timeScale(), 1);
  EXPECT_EQ(speedOf(hero), 1);
  run(0.04);
  EXPECT_EQ(world.clocks().timeScale(), 0);
  EXPECT_EQ(world.clocks().tweenTimeScale(), 0);
  EXPECT_EQ(speedOf(hero), 0);
  EXPECT_EQ(speedOf(enemy), 0);

  run(1);
  tap(kClose);  // the close button works while frozen
  EXPECT_FALSE(pause.object().activeSelf());
  EXPECT_EQ(world.clocks().timeScale(), 1);
  EXPECT_EQ(world.clocks().tweenTimeScale(), 1);
  EXPECT_FLOAT_EQ(speedOf(hero), 1.6f);  // one speed for all: the one the popup was given
  EXPECT_FLOAT_EQ(speedOf(enemy), 1.6f);
}

TEST_F(Popups, APausedPopupClosedWithinAFifthOfASecondNeverFreezes) {
  SkeletonAnimation& hero = figure("hero");
  UIPopup& pause = dialog("pause");
  world.frame(kFrame);
  pause.timePause(1);
  run(0.1);
  pause.onCloseClicked(nullptr);
  // Runs on to 0.6 seconds, far past the 0.2 at which the freeze would have come, to show that
  // closing called it off.
  run(0.5);
  EXPECT_EQ(world.clocks().timeScale(), 1);
  EXPECT_EQ(speedOf(hero), 1);
}

// The second popup is given speed 0, yet its close brings the hero back at 1.2, the speed given to
// the first. Time runs again although the first popup is still open.
TEST_F(Popups, APopupOpenedWhileFrozenSchedulesNoFreezeAndItsCloseRestartsEverySkeleton) {
  SkeletonAnimation& hero = figure("hero");
  UIPopup& pause = dialog("pause");
  world.frame(kFrame);
  pause.timePause(1.2f);
  run(0.3);
  UIPopup& settings = dialog("settings", 20);
  run(kFrame);
  settings.timePause(0);  // its opener read the hero's frozen speed
  run(0.3);
  EXPECT_TRUE(settings.allSkeletons.empty());

  tap(kClose);  // the settings, in front
  EXPECT_FALSE(settings.object().activeSelf());
  EXPECT_TRUE(pause.object().activeSelf());
  EXPECT_EQ(world.clocks().timeScale(), 1);
  EXPECT_FLOAT_EQ(speedOf(hero), 1.2f);  // not left at 0 until its unit sets it again
}

// The callback runs even when the veto then keeps the popup open, so one popup can call it several
// times. The Back key's function returns true for a vetoed close too: it found a popup to ask.
TEST_F(Popups, TheCallbackRunsBeforeTheVetoWhichEveryClosePathAsks) {
  UIPopup& dialogPopup = dialog("Dialog");
  std::vector<std::string> calls;
  bool veto = true;
  dialogPopup.OnCloseCallback = [&](engine::Object& popup) { calls.push_back("close " + popup.name()); };
  dialogPopup.checkBeforeCloseCallback = [&] {
    calls.push_back("veto?");
    return veto;
  };
  world.frame(kFrame);
  tap(kClose);
  EXPECT_TRUE(closeTopmostPopup(world));  // the Back key
  EXPECT_TRUE(dialogPopup.object().activeSelf());
  EXPECT_THAT(calls, ElementsAre("close Dialog", "veto?", "close Dialog", "veto?"));
  veto = false;
  run(0.2);
  tap(kClose);
  EXPECT_FALSE(dialogPopup.object().activeSelf());
}

// Of two popups at depth 10 the earlier one wins, and closing it uncovers the other. The one at
// exactly -100 is never chosen, so with the rest closed there is nothing left to close and the
// function returns false.
TEST_F(Popups, TheBackKeyClosesTheFirstOfTheDeepestPopupsAboveMinusAHundred) {
  UIPopup& first = dialog("first", 10);
  UIPopup& second = dialog("second", 10);
  UIPopup& floor = dialog("floor", -100);
  UIPopup& behind = dialog("behind", 5);
  world.frame(kFrame);
  EXPECT_EQ(topmostPopup(world), &first);
  EXPECT_TRUE(closeTopmostPopup(world));
  EXPECT_EQ(topmostPopup(world), &second);
  second.object().setActive(false);
  EXPECT_EQ(topmostPopup(world), &behind);
  behind.object().setActive(false);
  EXPECT_FALSE(closeTopmostPopup(world));
  EXPECT_TRUE(floor.object().activeSelf());
}

TEST_F(Popups, AClosedPopupIsDestroyedAfterFourTenthsOfASecondOnlyWhenAsked) {
  UIPopup& kept = dialog("kept");
  UIPopup& made = dialog("made");
  // The only difference between the two popups, so the fate of each after closing depends on this
  // flag and not on the button used.
  made.objectdestoy = true;
  world.frame(kFrame);
  const engine::Handle<engine::Object> keptObject = kept.object(), madeObject = made.object();
  made.onYesClicked(nullptr);
  kept.onNoClicked(nullptr);
  // 19 frames leave the object alive at 0.38 seconds; two more reach 0.42 and it is gone.
  run(0.38);
  EXPECT_TRUE(madeObject);
  run(0.04);
  EXPECT_FALSE(madeObject);
  ASSERT_TRUE(keptObject);
  keptObject->setActive(true);  // opened again by its owner
  EXPECT_EQ(topmostPopup(world), &kept);
}

}  // namespace
}  // namespace quelbrine::ui_kit
