#pragma once

#include "engine/geometry.h"
#include "engine/render/texture.h"

namespace engine::render {

// At least this much of the view is always seen: a wider window shows more width, a narrower one more height.
constexpr Vec2 kLeastViewUnits{1280, 720};

// The units in view for a drawing surface of the given shape (any unit: pixels or window points).
Vec2 viewUnitsFor(Vec2 surface);

// Where view units (origin in the centre, y up) land on a surface of pixels (origin top left, y down).
struct ViewMapping {
  Vec2 pixels = kLeastViewUnits;
  Vec2 units = kLeastViewUnits;

  static ViewMapping forPixels(int width, int height);

  double pixelsPerUnit() const { return units.y > 0 ? pixels.y / units.y : 1; }
  Vec2 toPixel(Vec2 unit) const;
  Vec2 toUnit(Vec2 pixel) const;
  // The whole pixels that an area covers, edges rounded to the nearest pixel boundary, cut to the surface.
  PixelRect toPixels(const Rect& area) const;
};

}  // namespace engine::render
