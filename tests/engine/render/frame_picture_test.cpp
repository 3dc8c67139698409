#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/atlas_library.h"
#include "engine/render/sprite_geometry.h"
#include "engine/text/label_text.h"
#include "engine/text/shared_fonts.h"
#include "headless_window.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Colours of the look.
const Color kParchment = *Color::fromHex("fff1d6"), kWood = *Color::fromHex("8a5636"), kInk = *Color::fromHex("2b1d2e");
const Color kRuby = *Color::fromHex("f2635f"), kRubyShade = *Color::fromHex("b83442");
const Color kGold = *Color::fromHex("ffc83d"), kGreenBase = *Color::fromHex("6fcf4f"),
            kBlueBase = *Color::fromHex("4fa8f0");
const Color kTile = *Color::fromHex("4a5680"), kTileShade = *Color::fromHex("323b5e");
const Color kGreenShade = *Color::fromHex("3f9b3c");

std::uint32_t premultipliedWord(Color c, double coverage) {
  const double a = std::clamp(coverage, 0.0, 1.0) * c.a;
  const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return byte(c.r * a) | byte(c.g * a) << 8 | byte(c.b * a) << 16 | byte(a) << 24;
}
// How much of a pixel lies inside a shape whose signed distance (negative inside) is `distance`.
double coverage(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }
double roundedBox(double x, double y, double halfW, double halfH, double radius) {
  const double qx = std::abs(x) - halfW + radius, qy = std::abs(y) - halfH + radius;
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Layers of colour from the outside in: ink, then the given fill, drawn over each other premultiplied.
std::uint32_t outlined(double distance, Color fill, double ink = 2.5) {
  const double inkCover = coverage(distance), fillCover = coverage(distance + ink);
  const Color c = mix(kInk, fill, static_cast<float>(fillCover));
  return premultipliedWord(c, inkCover);
}

// A page of 256 × 128 pixels; each cell's shape is drawn around the cell's centre.
std::vector<std::uint32_t> drawPage() {
  std::vector<std::uint32_t> page(256 * 128, 0);
  const auto cell = [&](int left, int top, int width, int height,
                        const std::function<std::uint32_t(double, double)>& at) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        page[static_cast<std::size_t>((top + y) * 256 + left + x)] = at(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0);
  };
  cell(0, 0, 64, 64, [](double x, double y) {  // panel: wood frame on parchment
    const double d = roundedBox(x, y, 30, 30, 14);
    const Color inner = d + 8 < 0 ? kParchment : d + 10 < 0 ? mix(kWood, kParchment, 0.5f) : kWood;
    return outlined(d, inner);
  });
  cell(64, 0, 64, 64, [](double x, double y) {  // ruby with a shade and a highlight
    const double d = std::hypot(x, y) - 27;
    Color fill = y > 6 ? kRubyShade : kRuby;
    if (std::hypot(x + 9, y + 10) < 6) fill = kWhite;
    return outlined(d, fill);
  });
  cell(128, 0, 64, 64, [](double x, double y) {  // soft glow
    const double r = std::min(std::hypot(x, y) / 32, 1.0);
    return premultipliedWord(*Color::fromHex("ffe9a0"), (1 - r) * (1 - r));
  });
  cell(192, 0, 64, 64, [](double x, double y) {  // an arrow pointing left
    const double d = std::max({-x - 26 + std::abs(y) * 1.2, x - 24, std::abs(y) - 22});
    return outlined(d, kBlueBase);
  });
  cell(0, 64, 128, 32, [](double x, double y) {  // bar
    return outlined(roundedBox(x, y, 62, 14, 12), y > 4 ? kGreenShade : kGreenBase);
  });
  cell(128, 64, 64, 64, [](double x, double y) { return outlined(std::hypot(x, y) - 30, kGold); });  // disc
  return page;
}

class FramePicture : public HeadlessWindow {
 protected:
  void SetUp() override {
    HeadlessWindow::SetUp();
    folder = fs::temp_directory_path() / ("frame-picture-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::vector<std::uint32_t> pixels = drawPage();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 128; ++y)
      std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, &pixels[std::size_t(y) * 256],
                  256 * 4);
    ASSERT_EQ(IMG_SavePNG(surface, (folder / "look-0.png").c_str()), 0);
    SDL_FreeSurface(surface);
    std::ofstream(folder / "look.json") << R"({
  "pages": [{"file": "look-0.png", "width": 256, "height": 128}],
  "sprites": {
    "panel": {"page": "look-0.png", "rect": [0, 0, 64, 64], "box": [-32, -32, 32, 32], "slice": [20, 20, 20, 20]},
    "ruby": {"page": "look-0.png", "rect": [64, 0, 64, 64], "box": [-32, -32, 32, 32]},
    "glow": {"page": "look-0.png", "rect": [128, 0, 64, 64], "box": [-32, -32, 32, 32]},
    "arrow": {"page": "look-0.png", "rect": [192, 0, 64, 64], "box": [-32, -32, 32, 32]},
    "bar": {"page": "look-0.png", "rect": [0, 64, 128, 32], "box": [-64, -16, 64, 16]},
    "disc": {"page": "look-0.png", "rect": [128, 64, 64, 64], "box": [-32, -32, 32, 32]}
  }
})";
  }
  void TearDown() override { fs::remove_all(folder); }

  const SpriteFrame& sprite(AtlasLibrary& atlases, const char* name) {
    const SpriteFrame* frame = atlases.findSprite(name);
    EXPECT_NE(frame, nullptr) << name;
    return *frame;
  }
  // The frame's pixel at a point of the view, which is 1280 × 720 units here.
  std::uint32_t at(Vec2 unit) {
    const Vec2 pixel = renderer().mapping().toPixel(unit);
    return renderer().readPixels({static_cast<int>(pixel.x), static_cast<int>(pixel.y), 1, 1})[0];
  }

  fs::path folder;
};

void background(DrawList& list) {
  const std::vector<Vertex> corners{
      {-640, -360, kTileShade}, {640, -360, kTileShade}, {640, 360, kTile}, {-640, 360, kTile}};
  list.triangles(nullptr, corners, {0, 1, 2, 0, 2, 3});
}

bool near(std::uint32_t pixel, Color expected) {
  const auto close = [](int got, float want) { return std::abs(got - want * 255) <= 12; };
  return close(red(pixel), expected.r) && close(green(pixel), expected.g) && close(blue(pixel), expected.b);
}

TEST_F(FramePicture, SpritesSlicesFillsAndALabelMakeAPicture) {
  AtlasLibrary atlases(folder, renderer());
  atlases.load("look");
  text::GlyphCache glyphs(text::sharedFonts(), renderer());
  text::LabelText label(glyphs);
  label.setStyle({.fontSize = 40, .script = text::Script::Korean, .outline = 3});
  label.setText("Quelbrine [ffc83d]렌더[-] 시험");

  ASSERT_TRUE(renderer().beginFrame(kBlack));
  glyphs.setPixelsPerUnit(renderer().mapping().pixelsPerUnit());
  DrawList list;
  background(list);
  // A panel stretched wide, its corners as drawn.
  drawSlicedSprite(list, sprite(atlases, "panel"), Affine::of({-300, 40}), Rect::around({0, 0}, {560, 420}));
  label.draw(list, Affine::of({-300, 190}));
  // Bars: a dim track, then the fill along it.
  const Rect barBox = Rect::around({0, 0}, {440, 48});
  const Affine barAt = Affine::of({-300, 60});
  drawSprite(list, sprite(atlases, "bar"), barAt, barBox, {.tint = kBlack.withAlpha(0.35f)});
  drawLinearFill(list, sprite(atlases, "bar"), barAt, barBox, FillOrigin::Left, 0.65);
  drawLinearFill(list, sprite(atlases, "bar"), Affine::of({-300, -20}), barBox, FillOrigin::Right, 0.3);
  drawLinearFill(list, sprite(atlases, "disc"), Affine::of({-470, -120}), Rect::around({0, 0}, {64, 64}),
                 FillOrigin::Bottom, 0.4);
  // Gems: plain, turned, and one with a glow added over it.
  for (int i = 0; i < 4; ++i)
    drawSprite(list, sprite(atlases, "ruby"), Affine::of({-380.0 + i * 90, -120}, i * 30.0),
               sprite(atlases, "ruby").box);
  drawSprite(list, sprite(atlases, "glow"), Affine::of({-110, -120}), Rect::around({0, 0}, {150, 150}),
             {.blend = Blend::Additive});
  // The same arrow, as drawn and flipped.
  drawSprite(list, sprite(atlases, "arrow"), Affine::of({100, 200}), sprite(atlases, "arrow").box);
  drawSprite(list, sprite(atlases, "arrow"), Affine::of({200, 200}), sprite(atlases, "arrow").box,
             {.flip = {.x = true}});
  // Radial fills: a quarter, most, and all.
  const Rect disc = Rect::around({0, 0}, {120, 120});
  for (const auto& [x, amount] : {std::pair{120.0, 0.25}, {280.0, 0.6}, {440.0, 1.0}})
    drawRadialFill(list, sprite(atlases, "disc"), Affine::of({x, 0}), disc, amount);
  // A row of gems cut by a clip.
  list.pushClip({{60, -300}, {420, -180}});
  for (int i = 0; i < 6; ++i)
    drawSprite(list, sprite(atlases, "ruby"), Affine::of({40.0 + i * 80, -220 - (i % 2) * 40.0}),
               Rect::around({0, 0}, {96, 96}));
  list.popClip();

  renderer().draw(list);
  const fs::path shot = fs::path(testing::TempDir()) / "render_frame.png";
  renderer().screenshot(shot);

  // A quarter fill covers the top-right quarter of its disc alone.
  EXPECT_TRUE(near(at({120 + 30, 30}), kGold));
  EXPECT_FALSE(near(at({120 - 30, 30}), kGold));
  EXPECT_FALSE(near(at({120 + 30, -30}), kGold));
  EXPECT_FALSE(near(at({120 - 30, -30}), kGold));
  // The bar is filled to 65 % of its 440 units.
  EXPECT_TRUE(near(at({-300 - 220 + 0.6 * 440, 60}), kGreenBase));
  EXPECT_FALSE(near(at({-300 - 220 + 0.7 * 440, 60}), kGreenBase));
  // The panel's corner keeps its 20 units of frame: wood a few units in, parchment past the frame.
  EXPECT_TRUE(near(at({-300 - 280 + 5, 40}), kWood));
  EXPECT_TRUE(near(at({-300 - 280 + 14, 40}), kParchment));
  // The arrow points left; flipped, it points right.
  // The arrow's tail is square and its head slanted: near the head's side, a corner of the box stays clear.
  EXPECT_TRUE(near(at({100 + 18, 200 + 15}), kBlueBase));
  EXPECT_FALSE(near(at({100 - 18, 200 + 15}), kBlueBase));
  EXPECT_TRUE(near(at({200 - 18, 200 + 15}), kBlueBase));
  EXPECT_FALSE(near(at({200 + 18, 200 + 15}), kBlueBase));
  renderer().present();

  // The picture reads back as a whole frame.
  SDL_Surface* read = IMG_Load(shot.c_str());
  ASSERT_NE(read, nullptr) << IMG_GetError();
  EXPECT_EQ(read->w, kWidth);
  EXPECT_EQ(read->h, kHeight);
  SDL_FreeSurface(read);
}

}  // namespace
}  // namespace engine::render
