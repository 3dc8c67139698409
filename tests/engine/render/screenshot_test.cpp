// Draws the test atlas headless, as the game would, and writes the picture for a person to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/atlases.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/window.h"
#include "engine/text/label_text.h"
#include "engine/text/shared_fonts.h"
#include "headless.h"

namespace engine::render {
namespace {

constexpr Color kNight{0.1f, 0.12f, 0.2f, 1};

class Screenshot : public Headless {
 protected:
  void SetUp() override {
    open(1280, 720);
    atlases = std::make_unique<Atlases>(Atlases::besideBinary(), *renderer);
  }

  const SpriteFrame& sprite(std::string_view name) const { return *atlases->findSprite(name); }

  std::unique_ptr<Atlases> atlases;
};

// The picture's colour at a point of the view, in memory order R, G, B.
std::array<int, 3> colourAt(SDL_Surface* picture, const View& view, Vec2 units) {
  const Vec2 p = view.toPixels(units);
  const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + static_cast<int>(p.y) * picture->pitch;
  const std::uint8_t* at = row + static_cast<int>(p.x) * picture->format->BytesPerPixel;
  return {at[0], at[1], at[2]};
}

TEST_F(Screenshot, DrawsTheTestAtlasAsDefined) {
  DrawList list;
  // A stretched nine-slice panel, and sprites on it: plain, tinted, filled both ways, additive, clipped.
  drawSprite(list, sprite("test/panel"), Affine::of({-600, 300}), {.size = {700, 560}});
  drawSprite(list, sprite("test/square"), Affine::of({-450, 150}, 20, {2, 2}), {});
  drawSprite(list, sprite("test/square"), Affine::of({-300, 150}, 0, {2, 2}), {.tint = {0.3f, 1, 0.3f, 0.6f}});
  drawSprite(list, sprite("test/square"), Affine::of({-450, -20}, 0, {2, 2}), {.fill = Fill::Radial, .amount = 0.6});
  drawSprite(list, sprite("test/square"), Affine::of({-300, -20}, 0, {2, 2}),
             {.fill = Fill::Horizontal, .amount = 0.3});
  drawSprite(list, sprite("tide/pair"), Affine::of({-380, -160}, 0, {3, 3}), {});
  drawSprite(list, sprite("test/dot"), Affine::of({-150, 150}, 0, {4, 4}), {.blend = Blend::Additive});
  list.pushClip({{-200, -250}, {-100, 0}});
  drawSprite(list, sprite("test/flag"), Affine::of({-200, -250}, 0, {6, 6}), {});
  list.popClip();
  // The same sprites, flat, where the panel is not; the flag flipped, its pole on the right.
  drawSprite(list, sprite("ember/body"), Affine::of({300, 0}, 45, {8, 8}), {});
  drawSprite(list, sprite("test/panel"), Affine::of({100, 300}), {.size = {120, 60}});
  drawSprite(list, sprite("test/flag"), Affine::of({400, -250}, 0, {4, 4}), {.flipX = true});
  // A label on the panel, its glyphs made by the renderer at the window's density.
  text::GlyphCache glyphs(text::sharedFonts(), *renderer);
  glyphs.setPixelsPerUnit(renderer->view().pixelsPerUnit);
  text::LabelText label(glyphs);
  label.setStyle({.fontSize = 40, .outline = 3});
  label.setText("Quelbrine 렌더 [ffc83d]시험[-]");
  const Vec2 labelAt{-250, 240};
  label.draw(list, Affine::of(labelAt));

  renderer->clear(kNight);
  renderer->draw(list);
  const auto file = shoot("render-screenshot.png");

  SDL_Surface* picture = IMG_Load(file.c_str());
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  const View view = renderer->view();
  EXPECT_EQ(colourAt(picture, view, {-250, 20}), (std::array<int, 3>{255, 241, 214}));  // the panel's middle
  EXPECT_EQ(colourAt(picture, view, {600, -300}), (std::array<int, 3>{26, 31, 51}));    // beyond it, night
  // The flag reaches past its clip at x -100: its tip is cut off there.
  EXPECT_EQ(colourAt(picture, view, {-110, -46}), (std::array<int, 3>{79, 168, 240}));
  EXPECT_EQ(colourAt(picture, view, {-95, -46}), (std::array<int, 3>{255, 241, 214}));
  // Flipped, the flag's pole stands at the right of its area, and the left foot of the area is clear.
  EXPECT_NE(colourAt(picture, view, {474, -234}), (std::array<int, 3>{26, 31, 51}));
  EXPECT_EQ(colourAt(picture, view, {406, -234}), (std::array<int, 3>{26, 31, 51}));
  // The label shows white glyphs ringed with ink, and the gold of its colour code.
  int white = 0, ink = 0, gold = 0;
  const Rect labelBox = Rect::around(labelAt, label.size());
  for (double y = labelBox.min.y; y < labelBox.max.y; y += 1)
    for (double x = labelBox.min.x; x < labelBox.max.x; x += 1) {
      const auto [r, g, b] = colourAt(picture, view, {x, y});
      white += r > 240 && g > 240 && b > 240;
      ink += r < 70 && g < 50 && b < 70;
      gold += r > 240 && g > 180 && g < 215 && b < 90;
    }
  EXPECT_GT(white, 300);
  EXPECT_GT(ink, 300);
  EXPECT_GT(gold, 100);
  SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace engine::render
