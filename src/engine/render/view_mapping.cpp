/*
 * Works out how many view units a surface shows, and converts points and areas between those units
 * and pixels. One scale, taken from the heights, serves both axes, because the units are given the
 * surface's own aspect.
 */
#include "engine/render/view_mapping.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

Vec2 viewUnitsFor(Vec2 surface) {
  // Negated so that a NaN size also takes this way out, before anything is divided.
  if (!(surface.x > 0 && surface.y > 0)) return kLeastViewUnits;
  const double aspect = surface.x / surface.y, least = kLeastViewUnits.x / kLeastViewUnits.y;
  // A 2560 × 1080 surface shows about 1706.7 × 720 units; a 1024 × 768 one shows 1280 × 960.
  if (aspect >= least) return {kLeastViewUnits.y * aspect, kLeastViewUnits.y};
  return {kLeastViewUnits.x, kLeastViewUnits.x / aspect};
}

ViewMapping ViewMapping::forPixels(int width, int height) {
  const Vec2 pixels{std::max(width, 0), std::max(height, 0)};
  return {pixels, viewUnitsFor(pixels)};
}

Vec2 ViewMapping::toPixel(Vec2 unit) const {
  const double scale = pixelsPerUnit();
  return {pixels.x / 2 + unit.x * scale, pixels.y / 2 - unit.y * scale};
}

Vec2 ViewMapping::toUnit(Vec2 pixel) const {
  const double scale = pixelsPerUnit();
  return {(pixel.x - pixels.x / 2) / scale, (pixels.y / 2 - pixel.y) / scale};
}

PixelRect ViewMapping::toPixels(const Rect& area) const {
  // Clamped before the cast, so that a huge, endless or undefined area cannot overflow an int.
  const auto edge = [](double pixel, double limit) {
    return std::isnan(pixel) ? 0 : static_cast<int>(std::round(std::clamp(pixel, 0.0, limit)));
  };
  // The y axis flips, so the area's greatest y gives the top edge.
  const Vec2 topLeft = toPixel({area.min.x, area.max.y}), bottomRight = toPixel({area.max.x, area.min.y});
  const int left = edge(topLeft.x, pixels.x), right = edge(bottomRight.x, pixels.x);
  const int top = edge(topLeft.y, pixels.y), bottom = edge(bottomRight.y, pixels.y);
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace engine::render
