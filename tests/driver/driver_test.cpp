#include <gtest/gtest.h>

#include "driver_fixture.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/widgets/panel.h"

namespace {

// The showcase's button face, as its scene gives it: #f2683c.
constexpr int kButtonRed = 0xf2, kButtonGreen = 0x68, kButtonBlue = 0x3c;

TEST_F(DriverTest, TapsTheShowcaseButtonThroughItsHitArea) {
  EXPECT_EQ(run("start\nuntil scene Showcase\ntext ui/button/caption\n"), "Tap me\n");
  EXPECT_EQ(run("tap ui/button\ntext caption\n"), "Tapped once\n");
  // A press on the caption is a press on the button that holds it.
  EXPECT_EQ(run("tap caption\ntext caption\n"), "Tapped 2 times\n");
}

TEST_F(DriverTest, ShotDrawsWhatIsShown) {
  const auto file = folder / "shot.png";
  run("start\nshot " + file.string() + "\n");
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  // The window's centre lies on the button, below its caption's letters.
  const auto pixels = driver->game().renderer().readPixels();
  const std::uint32_t below = pixels[static_cast<std::size_t>(720 / 2 + 20 + 40) * 1280 + 1280 / 2 - 160];
  EXPECT_NEAR(static_cast<int>(below & 0xff), kButtonRed, 2);
  EXPECT_NEAR(static_cast<int>((below >> 8) & 0xff), kButtonGreen, 2);
  EXPECT_NEAR(static_cast<int>((below >> 16) & 0xff), kButtonBlue, 2);
}

TEST_F(DriverTest, TapFailsWhenSomethingElseTakesThePress) {
  run("start\n");
  // A sheet over the button, drawn above it, as a popup's backdrop lies over what is under it.
  engine::Object& cover = driver->game().world().find("ui")->addChild("cover");
  cover.add<engine::widgets::Panel>().depth = 10;
  cover.add<engine::physics::BoxCollider>().size = {1280, 720};
  EXPECT_EQ(failureOf("tap ui/button\n"), "ui/cover takes the press at ui/button, (640, 380)");
  EXPECT_EQ(run("text caption\n"), "Tap me\n");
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
  EXPECT_EQ(run("text ui/caption\n"), "Tap me\n");
  driver->game().world().find("ui/button")->setActive(false);
  EXPECT_EQ(failureOf("text caption\n"), "no active object at caption");
  EXPECT_EQ(run("until gone ui/button/caption\ntree ui\n"),
            "ui\n  backdrop\n  sand\n  title \"Quelbrine\"\n"
            "  subtitle \"[ffd45c]Engine showcase[-]: labels, panels, figures and a button\"\n"
            "  deckhand\n  runner\n  greeting \"Hello · こんにちは · 你好\"\n");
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
  EXPECT_EQ(run("text caption\n"), "Tapped once\n");  // the drag ended off the button: no click
}

TEST_F(DriverTest, KeysReachTheGame) {
  EXPECT_EQ(run("start\ntap ui/button\nkey back\ntext caption\n"), "Tap me\n");  // the showcase's Back resets
}

}  // namespace
