#include <gtest/gtest.h>

#include "driver_fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/scroll_view.h"

namespace {

// The showcase's backdrop, #143a52, and the parchment of its frame, #fff1d6.
constexpr std::uint32_t kBackdrop = 0x523a14, kParchment = 0xd6f1ff;  // in memory order R, G, B

TEST_F(DriverTest, TapsTheShowcaseButtonThroughItsHitArea) {
  EXPECT_EQ(run("start\nuntil scene Showcase\ntext ui/button/caption\n"), "Tap me\n");
  EXPECT_EQ(run("tap ui/button\ntext button/caption\n"), "Tapped once\n");
  // A press on the caption is a press on the button that holds it.
  EXPECT_EQ(run("tap button/caption\ntext button/caption\n"), "Tapped 2 times\n");
}

TEST_F(DriverTest, ShotDrawsWhatIsShown) {
  const auto file = folder / "shot.png";
  run("start\nshot " + file.string() + "\n");
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  const auto pixels = driver->game().renderer().readPixels();
  const auto at = [&pixels](int x, int y) { return pixels[static_cast<std::size_t>(y) * 1280 + x] & 0xffffff; };
  EXPECT_EQ(at(5, 360), kBackdrop);     // left of the frame
  EXPECT_EQ(at(640, 680), kParchment);  // below the figure
}

TEST_F(DriverTest, TapFailsWhenSomethingElseTakesThePress) {
  run("start\n");
  // A sheet over the button, drawn above it, as a popup's backdrop lies over what is under it.
  engine::Object& cover = driver->game().world().find("ui")->addChild("cover");
  cover.add<engine::widgets::Panel>().depth = 10;
  cover.add<engine::physics::BoxCollider>().size = {1280, 720};
  EXPECT_EQ(failureOf("tap ui/button\n"), "ui/cover takes the press at ui/button, (640, 185)");
  EXPECT_EQ(run("text button/caption\n"), "Tap me\n");
}

TEST_F(DriverTest, FailsForWhatIsNotThere) {
  EXPECT_EQ(failureOf("tap ui/button\n"), "tap needs the game started first (start or enter)");
  run("start\n");
  EXPECT_EQ(failureOf("tap ui/nothing\n"), "no active object at ui/nothing");
  EXPECT_EQ(failureOf("text ui/button\n"), "ui/button is no label");
  EXPECT_EQ(failureOf("start\n"), "the game has already started");
  EXPECT_EQ(failureOf("give RB 10\n"), "give comes before the game starts");
}

TEST_F(DriverTest, PathsFindTheShallowestActiveDescendant) {
  run("start\n");
  EXPECT_EQ(run("text ui/button/caption\ntext ui/label\ntext list/row3/label\n"), "Tap me\nRow 1\nRow 3\n");
  driver->game().world().find("ui/buttons/button")->setActive(false);
  EXPECT_EQ(failureOf("text button/caption\n"), "no active object at button/caption");
  EXPECT_EQ(run("until gone ui/button/caption\ntree rows/row2\n"), "row2\n  label \"Row 2\"\n");
}

TEST_F(DriverTest, TapScrollsTheObjectIntoViewFirst) {
  run("start\n");
  const auto& list = *driver->game().world().find("ui/list")->get<engine::widgets::ScrollView>();
  EXPECT_EQ(list.offset(), 0);
  EXPECT_EQ(run("tap row6\ntext row6/label\n"), "Tapped once\n");
  EXPECT_GT(list.offset(), 0);
}

TEST_F(DriverTest, TypingGoesToTheFocusedFieldWhileThePlatformTakesText) {
  run("start\ntap input\ntype Nemo\n");
  EXPECT_EQ(run("text input/text\n"), "Nemo\n");
  EXPECT_TRUE(SDL_IsTextInputActive());
  run("tap ui/button\n");  // a press elsewhere takes the focus away
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(DriverTest, UntilGivesUpAfterFiveMinutesOfGameTime) {
  run("start\n");
  const double before = driver->game().world().clocks().realTime();
  EXPECT_EQ(failureOf("until shown ghost\n"), "still not shown ghost after 300 s");
  EXPECT_NEAR(driver->game().world().clocks().realTime() - before, 300, 0.05);
}

TEST_F(DriverTest, EnterGivesUpWhenNothingLeadsToTheHub) {
  // The hub exists; until the title leads there the first scene offers no way on.
  EXPECT_EQ(failureOf("enter Nemo\n"), "the hub did not appear within 300 s");
}

TEST_F(DriverTest, GestureCommandsLetHalfASecondPass) {
  run("start\n");
  const double before = driver->game().world().clocks().realTime();
  run("drag ui/button 0 200\nkey back\ntype hello\nhold ui/button 1\n");
  // Each lets 0.5 s pass after it; the hold adds its second and drag and key their own frames.
  EXPECT_GE(driver->game().world().clocks().realTime() - before, 3.0);
  EXPECT_EQ(run("text button/caption\n"), "Tapped once\n");  // the drag ended off the button: no click
}

TEST_F(DriverTest, KeysReachTheGame) {
  EXPECT_EQ(run("start\ntap ui/button\nkey back\ntext button/caption\n"), "Tap me\n");  // the showcase's Back resets
}

}  // namespace
