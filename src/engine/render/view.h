#pragma once

#include "engine/geometry.h"

namespace engine::render {

// How view units (origin in the centre, y up) lie on a drawable of pixels (origin top left, y down).
// What is in view follows the one view rule (engine/view): at least 1280 × 720 units, a window wider than
// 16:9 showing more width and a narrower one more height.
struct View {
  int pixelWidth = 0, pixelHeight = 0;
  double pixelsPerUnit = 1;

  static View of(int pixelWidth, int pixelHeight);

  // The units in view.
  Vec2 size() const { return Vec2{pixelWidth, pixelHeight} / pixelsPerUnit; }
  Rect area() const { return Rect::around({0, 0}, size()); }

  Vec2 toPixels(Vec2 units) const {
    return {pixelWidth / 2.0 + units.x * pixelsPerUnit, pixelHeight / 2.0 - units.y * pixelsPerUnit};
  }
  Vec2 toUnits(Vec2 pixels) const {
    return {(pixels.x - pixelWidth / 2.0) / pixelsPerUnit, (pixelHeight / 2.0 - pixels.y) / pixelsPerUnit};
  }
};

}  // namespace engine::render
