// render-bench [FRAMES] [SHOT.png]: three full-screen layers, 400 rotated sprites and 300 glyph-sized quads at
// 1280 × 720, written into a DrawList and drawn by the renderer. The last line is the mean ms per frame.
//   SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengl build/render-bench
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/window.h"

namespace {

using namespace engine;
using namespace engine::render;

// The atlas page is a square of kCells × kCellPixels = 512 pixels a side, and the warm-up frames
// are drawn like the others but left out of the time.
constexpr int kWidth = 1280, kHeight = 720, kWarmUpFrames = 10, kCells = 8, kCellPixels = 64;
constexpr int kSprites = 400, kGlyphs = 300;

// Premultiplied, in memory order R, G, B, A.
std::uint32_t pixel(double r, double g, double b, double a) {
  // Alpha is clamped before it multiplies the colours, since layer() passes values far outside 0
  // to 1 above and below its ridge.
  const double alpha = std::clamp(a, 0.0, 1.0);
  const auto byte = [](double c) { return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
  return byte(r * alpha) | byte(g * alpha) << 8 | byte(b * alpha) << 16 | byte(alpha) << 24;
}

std::unique_ptr<Texture> layer(Renderer& renderer, int index) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (index == 0) {
        pixels.push_back(pixel(0.3, 0.5 + y / 2400.0, 0.9, 1));
        continue;
      }
      // Ridges centre on row 360 for index 1 and 520 for index 2. A whole number of waves (index +
      // 1) fits the width, so the two copies drawn side by side while scrolling meet without a
      // step. Alpha climbs from 0 to 1 over the eight rows below the ridge.
      const double ridge = 200 + 160 * index + 60 * std::sin(x * 2 * M_PI * (index + 1) / kWidth);
      pixels.push_back(pixel(0.1, 0.7 - 0.2 * index, 0.3, (y - ridge) / 8));
    }
  auto texture = renderer.makeTexture(kWidth, kHeight);
  texture->update({0, 0, kWidth, kHeight}, pixels.data());
  return texture;
}

// Cells of striped, outlined squares inside a clear margin.
std::unique_ptr<Texture> atlas(Renderer& renderer) {
  constexpr int size = kCells * kCellPixels;
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance from the cell's centre, 0.5 to 31.5: beyond 26 lies the dark outline, and from 30
      // on the two outermost pixels are clear.
      const double edge = std::max(std::abs(x % 64 - 31.5), std::abs(y % 64 - 31.5));
      const double shade = edge > 26 ? 0.1 : x % 16 < 2 ? 0.4 : 1;
      pixels.push_back(pixel(shade, shade * (x / 64) / 7, shade * (y / 64) / 7, edge < 30 ? 0.85 : 0));
    }
  auto texture = renderer.makeTexture(size, size);
  texture->update({0, 0, size, size}, pixels.data());
  return texture;
}

SpriteFrame cell(const Texture& page, int index, double units) {
  const double step = 1.0 / kCells;
  // The integer division picks the row: index 10 is column 2, row 1, at (0.25, 0.125). An index
  // must stay below 64 to remain on the page.
  const Vec2 at{index % kCells * step, index / kCells * step};
  return {&page, {at, at + Vec2{step, step}}, Rect::around({0, 0}, {units, units}), {}};
}

// Pixels of the floor's layout (top left, y down) to view units at 1280 × 720.
Vec2 units(double x, double y) { return {x - kWidth / 2.0, kHeight / 2.0 - y}; }

void writeFrame(DrawList& list, const std::vector<std::unique_ptr<Texture>>& layers, const Texture& page, int frame) {
  list.clear();
  for (int i = 0; i < 3; ++i) {
    // Layer i moves i + 1 pixels a frame: at frame 500 layer 2 has scrolled 1500 % 1280 = 220, so
    // its copies start at -220 and 1060 and together cover the width.
    const int scroll = frame * (i + 1) % kWidth;
    const SpriteFrame whole{
        layers[static_cast<std::size_t>(i)].get(), {{0, 0}, {1, 1}}, {{0, -kHeight}, {kWidth, 0}}, {}};
    for (int x : {-scroll, kWidth - scroll}) drawSprite(list, whole, Affine::of(units(x, 0)), {});
  }
  for (int i = 0; i < kSprites; ++i) {
    // Each sprite starts one radian ahead of the one before and turns 0.02 radians a frame.
    const double degrees = (i + frame * 0.02) * 180 / M_PI;
    // The multipliers scatter the sprites the same way in every run: sprite 10 lands at x 40 +
    // 170, y 140 + 170.
    drawSprite(list, cell(page, i % 64, 64), Affine::of(units(40 + i * 137 % 1200, 140 + i * 71 % 540), -degrees), {});
  }
  // Four rows of 75, 16 pixels apart.
  for (int i = 0; i < kGlyphs; ++i)
    drawSprite(list, cell(page, i % 64, 16), Affine::of(units(20 + i % 75 * 16, 16 + i / 75 * 20)), {});
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 200;
  try {
    Window window("render-bench", kWidth, kHeight);
    Renderer renderer(window);
    std::printf("%s/%s\n", SDL_GetCurrentVideoDriver(), renderer.driverName());
    std::vector<std::unique_ptr<Texture>> layers;
    for (int i = 0; i < 3; ++i) layers.push_back(layer(renderer, i));
    const auto page = atlas(renderer);

    DrawList list;
    Uint64 start = 0;
    for (int frame = 0; frame < kWarmUpFrames + frames; ++frame) {
      // Read before the first timed frame does any work, so the mean covers event pumping, list
      // writing, drawing and presenting.
      if (frame == kWarmUpFrames) start = SDL_GetPerformanceCounter();
      SDL_PumpEvents();
      renderer.clear(kBlack);
      writeFrame(list, layers, *page, frame);
      renderer.draw(list);
      renderer.finish();
      // Taken in a warm-up frame, so that saving the picture never enters the mean.
      if (frame == 0 && argc > 2) renderer.screenshot(argv[2]);
      renderer.present();
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
    std::printf("%.2f\n", 1000.0 * seconds / frames);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
