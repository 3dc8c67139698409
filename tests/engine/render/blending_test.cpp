#include <gtest/gtest.h>

#include <memory>

#include "headless_window.h"

namespace engine::render {
namespace {

class Blending : public HeadlessWindow {
 protected:
  // A frame of `background` with the whole of a one-pixel page drawn over its middle; the middle pixel.
  std::uint32_t drawnOver(Color background, std::uint32_t pagePixel, Blend blend, Color tint = kWhite,
                          double fade = 0) {
    const std::unique_ptr<Texture> page = renderer().makeTexture(1, 1);
    page->update({0, 0, 1, 1}, &pagePixel);
    DrawList list;
    list.quad(page.get(), {Vec2{-50, -50}, Vec2{50, -50}, Vec2{50, 50}, Vec2{-50, 50}},
              {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}, tint, blend);
    EXPECT_TRUE(renderer().beginFrame(background));
    renderer().draw(list);
    renderer().fade(fade);
    const std::uint32_t pixel = renderer().readPixels({kWidth / 2, kHeight / 2, 1, 1})[0];
    renderer().present();
    return pixel;
  }
};

// Half-covering red, premultiplied: R 128, A 128.
constexpr std::uint32_t kHalfRed = 0x80000080;
const Color kBlue{0, 0, 1, 1};

struct Case {
  const char* name;
  Blend blend;
  Color tint;
  double fade;
  int r, g, b;  // expected, from the rules, ±1
};
const Case kCases[] = {
    // Normal covers by the page's alpha: blue is halved, red added as it stands (never darkened again).
    {"normal", Blend::Normal, kWhite, 0, 128, 0, 128},
    // Additive keeps all of what lies below.
    {"additive", Blend::Additive, kWhite, 0, 128, 0, 255},
    // A half-transparent tint halves the page first: red 64 covering a quarter.
    {"normal, half tint", Blend::Normal, kWhite.withAlpha(0.5f), 0, 64, 0, 191},
    {"additive, half tint", Blend::Additive, kWhite.withAlpha(0.5f), 0, 64, 0, 255},
    // A tint colour multiplies the page's colour.
    {"normal, green tint", Blend::Normal, kGreen, 0, 0, 0, 128},
    // The fade lays black over everything drawn.
    {"normal, half fade", Blend::Normal, kWhite, 0.5, 64, 0, 64},
};

TEST_F(Blending, APremultipliedPageBlendsByTheRules) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::uint32_t pixel = drawnOver(kBlue, kHalfRed, c.blend, c.tint, c.fade);
    EXPECT_NEAR(red(pixel), c.r, 1);
    EXPECT_NEAR(green(pixel), c.g, 1);
    EXPECT_NEAR(blue(pixel), c.b, 1);
  }
}

TEST_F(Blending, FlatColourRunsBlendLikePages) {
  DrawList list;
  list.quad(nullptr, {Vec2{-50, -50}, Vec2{50, -50}, Vec2{50, 50}, Vec2{-50, 50}}, {}, kRed.withAlpha(0.5f));
  list.quad(nullptr, {Vec2{-50, -50}, Vec2{50, -50}, Vec2{50, 50}, Vec2{-50, 50}}, {}, kGreen.withAlpha(0.5f),
            Blend::Additive);
  ASSERT_TRUE(renderer().beginFrame(kBlue));
  renderer().draw(list);
  const std::uint32_t pixel = renderer().readPixels({kWidth / 2, kHeight / 2, 1, 1})[0];
  renderer().present();
  EXPECT_NEAR(red(pixel), 128, 1);
  EXPECT_NEAR(green(pixel), 128, 1);
  EXPECT_NEAR(blue(pixel), 128, 1);
}

}  // namespace
}  // namespace engine::render
