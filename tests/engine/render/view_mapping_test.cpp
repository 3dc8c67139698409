/*
 * Checks the mapping between view units and surface pixels, first as arithmetic and then by
 * drawing a square and reading single pixels back. One table of window shapes feeds both, so a
 * shape added there is tested both ways. Units have their origin in the centre with y up; pixels
 * count from the top left with y down.
 */
#include "engine/render/view_mapping.h"

#include <gtest/gtest.h>

#include "headless_window.h"

namespace engine::render {
namespace {

struct Shape {
  const char* name;
  int width, height;
  Vec2 units;  // what the view rule shows: never less than 1280 × 720
};
const Shape kShapes[] = {
    {"4:3", 1024, 768, {1280, 960}},
    {"16:9", 1280, 720, {1280, 720}},
    {"16:9 dense", 2560, 1440, {1280, 720}},
    {"21:9", 2520, 1080, {1680, 720}},
};

TEST(ViewMapping, ShowsAtLeastTheLeastViewAndMapsItsEdgesToTheSurface) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const ViewMapping mapping = ViewMapping::forPixels(shape.width, shape.height);
    EXPECT_NEAR(mapping.units.x, shape.units.x, 1e-9);
    EXPECT_NEAR(mapping.units.y, shape.units.y, 1e-9);
    const Vec2 topLeft = mapping.toPixel({-shape.units.x / 2, shape.units.y / 2});
    const Vec2 bottomRight = mapping.toPixel({shape.units.x / 2, -shape.units.y / 2});
    EXPECT_NEAR(topLeft.x, 0, 1e-9);
    EXPECT_NEAR(topLeft.y, 0, 1e-9);
    EXPECT_NEAR(bottomRight.x, shape.width, 1e-9);
    EXPECT_NEAR(bottomRight.y, shape.height, 1e-9);
    const Vec2 back = mapping.toUnit(mapping.toPixel({123, -45}));
    EXPECT_NEAR(back.x, 123, 1e-9);
    EXPECT_NEAR(back.y, -45, 1e-9);
  }
}

TEST(ViewMapping, AreasBecomeWholePixelsInsideTheSurface) {
  const ViewMapping mapping = ViewMapping::forPixels(1280, 720);
  const PixelRect inside = mapping.toPixels({{-100.4, 50.4}, {100.4, 200.6}});
  // The edges are rounded, not the size: 539.6 becomes 540 and 740.4 becomes 740, so the width is
  // 200 although the area measures 200.8.
  EXPECT_EQ(inside.x, 540);
  EXPECT_EQ(inside.y, 159);  // 360 - 200.6 rounds to the nearest boundary
  EXPECT_EQ(inside.width, 200);
  EXPECT_EQ(inside.height, 151);  // to 360 - 50.4, rounded to 310
  // These bounds do not fit an int, so they must be clamped to the surface while they are still
  // doubles.
  const PixelRect beyond = mapping.toPixels({{-1e300, -1e300}, {1e300, 1e300}});
  EXPECT_EQ(beyond.x, 0);
  EXPECT_EQ(beyond.width, 1280);
  EXPECT_EQ(beyond.height, 720);
  // Corners in the wrong order give an empty area, not a negative size.
  const PixelRect inverted = mapping.toPixels({{10, 10}, {-10, -10}});
  EXPECT_EQ(inverted.width, 0);
  EXPECT_EQ(inverted.height, 0);
}

class DrawnView : public HeadlessWindow {};

// A square drawn at a place in view units lands where the rule puts it, at every shape of window.
TEST_F(DrawnView, ASquareLandsWhereTheRulePutsIt) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    open(shape.width, shape.height);
    // Worked out apart from the renderer's own mapping. At 1024 × 768 it is 0.8, so the unit point
    // (250, 150) is read at pixel (712, 264).
    const double scale = shape.height / shape.units.y;  // pixels a unit
    DrawList list;
    list.quad(nullptr, {Vec2{200, 100}, Vec2{300, 100}, Vec2{300, 200}, Vec2{200, 200}}, {}, kWhite);
    ASSERT_TRUE(renderer().beginFrame(kBlack));
    renderer().draw(list);
    const auto at = [&](Vec2 unit) {
      const int x = static_cast<int>(shape.width / 2.0 + unit.x * scale);
      const int y = static_cast<int>(shape.height / 2.0 - unit.y * scale);
      return red(renderer().readPixels({x, y, 1, 1})[0]);
    };
    // The probes keep 5 units from the square's edges, at least 4 pixels at these scales, so
    // rounding at an edge cannot change them.
    EXPECT_EQ(at({250, 150}), 255);
    EXPECT_EQ(at({205, 195}), 255);
    EXPECT_EQ(at({195, 150}), 0);
    EXPECT_EQ(at({250, 205}), 0);
    EXPECT_EQ(at({-250, 150}), 0);  // x is not mirrored
    EXPECT_EQ(at({250, -150}), 0);  // nor y
    renderer().present();
  }
}

}  // namespace
}  // namespace engine::render
