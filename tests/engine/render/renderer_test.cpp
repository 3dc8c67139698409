#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "headless.h"
#include "support/environment_change.h"

namespace engine::render {
namespace {

using Drawing = Headless;

// The headless view is 640 × 360 pixels over 1280 × 720 units: 2 units a pixel.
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
  EXPECT_EQ(inside, 100 * 100);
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
  const std::uint32_t left = pixels[180 * kWidth + 80], right = pixels[180 * kWidth + 560];
  // Half red over blue leaves half of each; added green lands on top of both.
  EXPECT_NEAR(red(left), 128, 1);
  EXPECT_NEAR(blue(left), 128, 1);
  EXPECT_NEAR(green(left), 64, 1);
  EXPECT_NEAR(red(right), 128, 1);
  EXPECT_EQ(blue(right), 0);
  EXPECT_NEAR(green(right), 64, 1);
}

// The middle pixel of a frame of `background` with a one-pixel page drawn over the middle, then a fade.
std::uint32_t pageOver(Renderer& renderer, Color background, std::uint32_t pagePixel, Blend blend, Color tint,
                       double fade) {
  const std::unique_ptr<Texture> page = renderer.makeTexture(1, 1);
  page->update({0, 0, 1, 1}, &pagePixel);
  DrawList list;
  list.quad(page.get(), {Vec2{-50, -50}, Vec2{50, -50}, Vec2{50, 50}, Vec2{-50, 50}},
            {Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}, tint, blend);
  renderer.clear(background);
  renderer.draw(list);
  renderer.fade(fade);
  const View view = renderer.view();
  return renderer.readPixels()[static_cast<std::size_t>(view.pixelHeight / 2 * view.pixelWidth + view.pixelWidth / 2)];
}

TEST_F(Drawing, APremultipliedPageBlendsOverOrAddsAndTheFadeDarkensIt) {
  constexpr std::uint32_t kHalfRed = 0x80000080;  // red covering half, premultiplied: R 128, A 128
  struct Case {
    const char* name;
    Blend blend;
    Color tint;
    double fade;
    int r, g, b;  // from the rules, ±1
  };
  const Case cases[] = {
      // Over: the page's colour as it stands (never darkened again), over half of the blue below.
      {"normal", Blend::Normal, kWhite, 0, 128, 0, 128},
      // Added: all of the blue stays.
      {"additive", Blend::Additive, kWhite, 0, 128, 0, 255},
      // A half-transparent tint halves the page first: red 64 over three quarters of the blue.
      {"normal, half tint", Blend::Normal, kWhite.withAlpha(0.5f), 0, 64, 0, 191},
      {"additive, half tint", Blend::Additive, kWhite.withAlpha(0.5f), 0, 64, 0, 255},
      {"normal, green tint", Blend::Normal, kGreen, 0, 0, 0, 128},
      // The scene change's fade lays black over all that was drawn.
      {"half fade", Blend::Normal, kWhite, 0.5, 64, 0, 64},
      {"whole fade", Blend::Additive, kWhite, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const std::uint32_t pixel = pageOver(*renderer, Color{0, 0, 1, 1}, kHalfRed, c.blend, c.tint, c.fade);
    EXPECT_NEAR(red(pixel), c.r, 1) << c.name;
    EXPECT_NEAR(green(pixel), c.g, 1) << c.name;
    EXPECT_NEAR(blue(pixel), c.b, 1) << c.name;
  }
}

TEST_F(Drawing, AClipBeyondTheDrawableKeepsWhatIsOnIt) {
  const Rect everywhere{{-1e300, -1e300}, {1e300, 1e300}}, offScreen{{2000, 2000}, {3000, 3000}};
  DrawList list;
  list.pushClip(everywhere);
  square(list, {{-640, -360}, {640, 0}}, kRed);
  list.popClip();
  list.pushClip(offScreen);
  square(list, {{-640, -360}, {640, 360}}, kGreen);
  list.popClip();
  renderer->clear(kBlack);
  renderer->draw(list);
  const auto pixels = renderer->readPixels();
  EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return red(p) == 255; }),
            kWidth * kHeight / 2);
  EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) { return green(p) > 0; }), 0);
}

// What an opaque quad drawn later covers may be left out of the list: the picture stays as it was, to a level of
// rounding, whatever lies under the cover (stretched, mirrored, turned, a fan of triangles, wholly hidden).
TEST_F(Drawing, WhatIsLeftOutUnderAnOpaqueCoverLeavesThePictureAsItWas) {
  std::vector<std::uint32_t> pattern(8 * 8);
  for (std::size_t i = 0; i < pattern.size(); ++i)
    pattern[i] = 0xff000000u | static_cast<std::uint32_t>((i * 37) % 256) |
                 static_cast<std::uint32_t>((i * 91) % 256) << 8 | static_cast<std::uint32_t>(i % 8 * 32) << 16;
  const std::unique_ptr<Texture> page = renderer->makeTexture(8, 8, pattern.data());
  const std::array<Vec2, 4> uv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
  const Rect cover{{-301, -151}, {299, 149}};
  const auto picture = [&](bool leaveOut) {
    DrawList list;
    if (leaveOut) list.hideUnder(cover);
    list.quad(page.get(), {Vec2{-640, -360}, Vec2{640, -360}, Vec2{640, 360}, Vec2{-640, 360}}, uv, kWhite);
    list.quad(page.get(), {Vec2{400, -200}, Vec2{-100, -200}, Vec2{-100, 250}, Vec2{400, 250}}, uv,
              Color{1, 1, 1, 0.6f});
    list.quad(page.get(), {Vec2{-500, -300}, Vec2{-200, -260}, Vec2{-240, 40}, Vec2{-540, 0}}, uv, kWhite);
    const std::vector<Vertex> fan{{0, 0, kWhite, 0.5f, 0.5f},
                                  {250, -100, kWhite, 1, 1},
                                  {280, 120, kWhite, 1, 0},
                                  {-620, 300, Color{1, 0.5f, 0.5f, 1}, 0, 0}};
    list.triangles(page.get(), fan, {0, 1, 2, 0, 2, 3});
    list.quad(page.get(), {Vec2{-50, -50}, Vec2{50, -50}, Vec2{50, 50}, Vec2{-50, 50}}, uv, kWhite, Blend::Additive);
    list.hideUnder(std::nullopt);
    square(list, cover, Color{0.9f, 0.8f, 0.6f, 1});
    renderer->clear(kBlack);
    renderer->draw(list);
    // How much is filled, in square units.
    double filled = 0;
    const auto& v = list.vertices();
    const auto& at = list.indices();
    for (std::size_t i = 0; i + 3 <= at.size(); i += 3)
      filled += std::abs((v[at[i + 1]].x - v[at[i]].x) * (v[at[i + 2]].y - v[at[i]].y) -
                         (v[at[i + 2]].x - v[at[i]].x) * (v[at[i + 1]].y - v[at[i]].y)) /
                2;
    return std::pair{renderer->readPixels(), filled};
  };
  const auto [whole, filledWhole] = picture(false);
  const auto [leftOut, filledLeftOut] = picture(true);
  // The full-view quad alone loses the cover's area, and the little additive quad goes whole.
  EXPECT_LT(filledLeftOut, filledWhole - cover.size().x * cover.size().y);
  ASSERT_EQ(whole.size(), leftOut.size());
  int differing = 0;
  for (std::size_t i = 0; i < whole.size(); ++i)
    for (int shift : {0, 8, 16}) {
      const int a = static_cast<int>(whole[i] >> shift & 0xff), b = static_cast<int>(leftOut[i] >> shift & 0xff);
      ASSERT_LE(std::abs(a - b), 1) << "pixel " << i % kWidth << "," << i / kWidth;
      differing += a != b;
    }
  EXPECT_LT(differing, kWidth * kHeight / 100);
}

// A square placed in view units lands where the view rule puts it, at every shape of window.
TEST_F(Drawing, ASquareLandsWhereTheViewRulePutsItAtEveryShape) {
  struct Shape {
    const char* name;
    int width, height;
    double unitsHigh;  // 720, or more where the window is narrower than 16:9
  };
  for (const Shape& shape :
       {Shape{"4:3", 1024, 768, 960}, Shape{"16:9", 1280, 720, 720}, Shape{"21:9", 2520, 1080, 720}}) {
    open(shape.width, shape.height);
    const double scale = shape.height / shape.unitsHigh;  // pixels a unit
    DrawList list;
    square(list, {{200, 100}, {300, 200}}, kWhite);
    renderer->clear(kBlack);
    renderer->draw(list);
    const auto pixels = renderer->readPixels();
    const auto at = [&](Vec2 unit) {
      const int x = static_cast<int>(shape.width / 2.0 + unit.x * scale);
      const int y = static_cast<int>(shape.height / 2.0 - unit.y * scale);
      return red(pixels[static_cast<std::size_t>(y * shape.width + x)]);
    };
    EXPECT_EQ(at({250, 150}), 255) << shape.name;
    EXPECT_EQ(at({204, 196}), 255) << shape.name;
    EXPECT_EQ(at({196, 150}), 0) << shape.name;
    EXPECT_EQ(at({250, 204}), 0) << shape.name;
    EXPECT_EQ(at({-250, 150}), 0) << shape.name;  // x is not mirrored
    EXPECT_EQ(at({250, -150}), 0) << shape.name;  // nor y
  }
}

// A glyph cache may be dropped after the window: its pages must not reach into the renderer's freed memory.
TEST_F(Drawing, PagesMayOutliveTheirRenderer) {
  std::unique_ptr<Texture> page = renderer->makeTexture(4, 4);
  renderer.reset();
  window.reset();
  // SDL itself is not watched by the address checker; what it says shows whether it was handed a freed texture.
  SDL_ClearError();
  const std::vector<std::uint32_t> pixels(16, 0xffffffff);
  page->update({0, 0, 4, 4}, pixels.data());
  page.reset();
  EXPECT_STREQ(SDL_GetError(), "");
}

// The software renderer refuses premultiplied blend modes; SDL's own must stand in, or translucent colours
// would cover what lies below.
TEST(SoftwareDrawing, StillShowsTranslucencyAndLight) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const support::EnvironmentChange software("SDL_RENDER_DRIVER", "software");
  Window window("test", 640, 360);
  Renderer renderer(window);
  ASSERT_STREQ(renderer.driverName(), "software");
  DrawList list;
  square(list, {{-640, -360}, {640, 360}}, Color{0, 0, 1, 1});
  square(list, {{-640, -360}, {640, 360}}, Color{1, 0, 0, 0.5f});
  square(list, {{-640, -360}, {640, 360}}, Color{0, 0.25f, 0, 1}, Blend::Additive);
  renderer.clear(kBlack);
  renderer.draw(list);
  const std::uint32_t middle = renderer.readPixels()[180 * 640 + 320];
  EXPECT_NEAR(static_cast<int>(middle & 0xff), 128, 2);  // red
  EXPECT_NEAR(static_cast<int>(middle >> 8 & 0xff), 64, 2);
  EXPECT_NEAR(static_cast<int>(middle >> 16 & 0xff), 128, 2);
}

}  // namespace
}  // namespace engine::render
