#include "engine/render/view.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

TEST(View, KeepsTheLeastAreaInViewAtEveryShape) {
  struct Case {
    int width, height;
    Vec2 units;
  };
  const Case cases[] = {
      {1280, 720, {1280, 720}},   // 16:9 shows exactly the least area
      {2560, 1440, {1280, 720}},  // a dense screen draws the same view at twice the pixels
      {1024, 768, {1280, 960}},   // 4:3 shows more height
      {2520, 1080, {1680, 720}},  // 21:9 shows more width
  };
  for (const Case& c : cases) {
    const View view = View::of(c.width, c.height);
    EXPECT_NEAR(view.size().x, c.units.x, 1e-9) << c.width << "x" << c.height;
    EXPECT_NEAR(view.size().y, c.units.y, 1e-9) << c.width << "x" << c.height;
  }
}

TEST(View, PutsTheOriginInTheCentreWithYUp) {
  const View view = View::of(1024, 768);  // 0.8 pixels a unit
  EXPECT_EQ(view.toPixels({0, 0}), Vec2(512, 384));
  EXPECT_EQ(view.toPixels({-640, 480}), Vec2(0, 0));  // top left
  EXPECT_EQ(view.toPixels({640, -480}), Vec2(1024, 768));
  EXPECT_EQ(view.toUnits({1024, 0}), Vec2(640, 480));
}

}  // namespace
}  // namespace engine::render
