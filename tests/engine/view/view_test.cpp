/*
 * Checks how a window's size becomes a visible area in world units and how points convert between
 * screen, view and world, using plain values without a world or camera object.
 */
#include "engine/view/view.h"

#include <gtest/gtest.h>

namespace engine::view {
namespace {

TEST(View, AtLeast1280By720UnitsAreInViewAtEveryShape) {
  struct Case {
    const char* shape;
    Vec2 window, expected;
  } cases[] = {
      {"4:3", {1024, 768}, {1280, 960}},
      {"16:9", {1920, 1080}, {1280, 720}},
      {"16:9 small", {640, 360}, {1280, 720}},
      {"21:9", {2520, 1080}, {1680, 720}},
  };
  for (const Case& c : cases) {
    const Vec2 size = viewSize(c.window);
    EXPECT_NEAR(size.x, c.expected.x, 1e-9) << c.shape;
    EXPECT_NEAR(size.y, c.expected.y, 1e-9) << c.shape;
    EXPECT_NEAR(size.x / size.y, c.window.x / c.window.y, 1e-12) << c.shape << ": units stay square";
  }
}

TEST(View, ScreenAndWorldMeetAtTheCameraFarFromTheOrigin) {
  // Days of running: the camera stands far out, and a tap still lands on the unit under it.
  const View view{.centre = {3.6e8, -40}, .window = {2520, 1080}};
  EXPECT_EQ(view.screenToWorld({1260, 540}), view.centre);
  const Vec2 topLeft = view.screenToWorld({0, 0});
  // Around 3.6e8 neighbouring doubles lie about 6e-8 apart, so x gets a wider tolerance than y.
  // The window shows 1680 × 720 units, hence the halves 840 and 360.
  EXPECT_NEAR(topLeft.x - view.centre.x, -840, 1e-6);
  EXPECT_NEAR(topLeft.y - view.centre.y, 360, 1e-9);

  const Vec2 unit = view.centre + Vec2{-300.25, 120.5};
  const Vec2 pixel = view.worldToScreen(unit);
  // 2520 pixels over 1680 units is 1.5 pixels a unit; y is subtracted because screen y runs
  // downwards.
  EXPECT_NEAR(pixel.x, 1260 - 300.25 * 1.5, 1e-6);
  EXPECT_NEAR(pixel.y, 540 - 120.5 * 1.5, 1e-6);
  EXPECT_NEAR(view.worldToView(view.screenToWorld(pixel)).x, -300.25, 1e-6);
  EXPECT_TRUE(view.visible().contains(unit));
}

}  // namespace
}  // namespace engine::view
