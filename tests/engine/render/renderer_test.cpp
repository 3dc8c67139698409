#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include "headless.h"

namespace engine::render {
namespace {

using Drawing = Headless;

void square(DrawList& list, const Rect& r, Color colour, Blend blend = Blend::Normal) {
  list.quad(nullptr, {r.min, Vec2{r.max.x, r.min.y}, r.max, Vec2{r.min.x, r.max.y}}, {}, colour, blend);
}

TEST_F(Drawing, AClippedQuadDrawsNothingOutsideItsClip) {
  DrawList list;
  list.pushClip({{-200, -100}, {200, 100}});
  list.pushClip({{0, -400}, {400, 400}});  // nested: only x 0..200, y -100..100 is left
  square(list, {{-640, -360}, {640, 360}}, kRed);
  list.popClip();
  list.popClip();
  renderer->clear(kBlack);
  renderer->draw(list);
  const auto pixels = renderer->readPixels();

  int inside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Vec2 unit = renderer->view().toUnits({x + 0.5, y + 0.5});
      const bool shown = red(pixels[static_cast<std::size_t>(y * kWidth + x)]) > 0;
      const bool clipped = unit.x > 0 && unit.x < 200 && unit.y > -100 && unit.y < 100;
      ASSERT_EQ(shown, clipped) << "at pixel " << x << "," << y;
      inside += shown;
    }
  EXPECT_EQ(inside, 200 * 200);
}

TEST_F(Drawing, AClipThatMissesTheOuterOneDrawsNothing) {
  DrawList list;
  list.pushClip({{-200, -100}, {0, 100}});
  list.pushClip({{100, -100}, {300, 100}});
  square(list, {{-640, -360}, {640, 360}}, kRed);
  renderer->clear(kBlack);
  renderer->draw(list);
  for (std::uint32_t pixel : renderer->readPixels()) ASSERT_EQ(red(pixel), 0);
}

TEST_F(Drawing, BlendsTranslucentColoursOverAndLightOnTop) {
  DrawList list;
  square(list, {{-640, -360}, {0, 360}}, Color{0, 0, 1, 1});
  square(list, {{-640, -360}, {640, 360}}, Color{1, 0, 0, 0.5f});
  square(list, {{-640, -360}, {640, 360}}, Color{0, 0.25f, 0, 1}, Blend::Additive);
  renderer->clear(kBlack);
  renderer->draw(list);
  const auto pixels = renderer->readPixels();
  const std::uint32_t left = pixels[360 * kWidth + 160], right = pixels[360 * kWidth + 1120];
  // Half red over blue leaves half of each; added green lands on top of both.
  EXPECT_NEAR(red(left), 128, 1);
  EXPECT_NEAR(blue(left), 128, 1);
  EXPECT_NEAR(green(left), 64, 1);
  EXPECT_NEAR(red(right), 128, 1);
  EXPECT_EQ(blue(right), 0);
  EXPECT_NEAR(green(right), 64, 1);
}

}  // namespace
}  // namespace engine::render
