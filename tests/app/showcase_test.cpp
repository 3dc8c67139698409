#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "driver/driver_fixture.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"

namespace {

using ShowcaseTest = DriverTest;

TEST_F(ShowcaseTest, EveryWidgetAnswersThePlayer) {
  run("start\nuntil scene Showcase\n");
  engine::World& world = driver->game().world();

  EXPECT_EQ(run("tap button\ntext button/caption\n"), "Tapped once\n");
  EXPECT_EQ(run("tap input\ntype Nemo\ntext input/text\n"), "Nemo\n");
  // The slider's centre is half way; its readout follows.
  EXPECT_EQ(run("text percent\ntap volume\ntext percent\n"), "40%\n50%\n");

  // The ruby, let go over the right shelf, stays there.
  EXPECT_EQ(run("drag ruby 200 0\ntext shelfNote\n"), "On the right shelf\n");
  const engine::Vec2 ruby = world.find("ui/shelves/ruby")->worldPosition();
  const engine::Vec2 shelf = world.find("ui/shelves/right")->worldPosition();
  EXPECT_NEAR(ruby.x, shelf.x, 0.01);
  EXPECT_NEAR(ruby.y, shelf.y, 0.01);

  // Dragging the list up scrolls it towards its last rows, and its bar leaves the top.
  const auto& list = *world.find("ui/list")->get<engine::widgets::ScrollView>();
  const auto& bar = *world.find("ui/listBar")->get<engine::widgets::Slider>();
  EXPECT_EQ(bar.value(), 1);
  run("drag ui/list 0 150\n");
  EXPECT_GT(list.offset(), 0);
  EXPECT_LT(bar.value(), 1);

  EXPECT_EQ(run("key back\ntext button/caption\n"), "Tap me\n");  // Back starts the counts afresh
  EXPECT_EQ(run("tree counter\n"), "counter\n  coin\n  amount \"12,500\"\n");
}

// The frame stays whole on the screen and the counter at its top right, in every window shape the game takes.
TEST_F(ShowcaseTest, KeepsItsLayoutInEveryWindowShape) {
  // In memory order R, G, B: the backdrop #143a52, the parchment #fff1d6 and the counter's dark pill.
  constexpr std::uint32_t kBackdrop = 0x523a14, kParchment = 0xd6f1ff, kPill = 0x3a2723;
  // The view is at least 1280 x 720 units.
  constexpr double kViewWidth = 1280, kViewHeight = 720;
  for (const auto& [width, height] : {std::pair{1280, 720}, {960, 720}, {1680, 720}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    driver.reset();
    driver = std::make_unique<driver::Driver>(
        driver::DriverOptions{.dataFolder = folder, .width = width, .height = height, .firstScene = "Showcase"}, out);
    run("start\nwait 1\nshot " + (folder / "showcase.png").string() + "\n");
    const auto pixels = driver->game().renderer().readPixels();
    const double scale = std::min(width / kViewWidth, height / kViewHeight);
    // The pixel at a point in units from the centre, y up; or from the screen's top right corner.
    const auto atUnits = [&](double x, double y) {
      const auto column = static_cast<std::size_t>(width / 2.0 + x * scale);
      const auto row = static_cast<std::size_t>(height / 2.0 - y * scale);
      return pixels[row * static_cast<std::size_t>(width) + column] & 0xffffff;
    };
    const auto fromTopRight = [&](double x, double y) {
      const auto column = static_cast<std::size_t>(width - x * scale);
      const auto row = static_cast<std::size_t>(y * scale);
      return pixels[row * static_cast<std::size_t>(width) + column] & 0xffffff;
    };
    EXPECT_EQ(atUnits(-635, 0), kBackdrop);       // left of the frame
    EXPECT_EQ(atUnits(0, -320), kParchment);      // under the figure, inside the frame's bottom edge
    EXPECT_EQ(atUnits(560, 230), kParchment);     // right of the ribbon, below the frame's top edge
    EXPECT_EQ(fromTopRight(30, 45), kPill);       // the counter
    EXPECT_EQ(fromTopRight(30, 100), kBackdrop);  // and nothing below it
  }
}

}  // namespace
