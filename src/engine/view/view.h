#pragma once

#include "engine/geometry.h"

namespace engine::view {

// Always in view, whatever the window's shape: a wider window shows more width, a narrower one more height.
constexpr Vec2 kLeastView{1280, 720};

// The units in view for a window of the given size in pixels.
Vec2 viewSize(Vec2 window);

// What a camera at `centre` shows in a window of `window` pixels. The screen has its origin at the top left and
// y down; the world and the view have y up, and the view's origin is the centre of the window. On a high-density
// screen give the window in the unit of the pointer positions that are converted (points, not drawable pixels):
// what is in view does not depend on it.
struct View {
  Vec2 centre{0, 0};
  Vec2 window = kLeastView;

  Vec2 size() const { return viewSize(window); }
  double unitsPerPixel() const;
  Rect visible() const { return Rect::around(centre, size()); }

  // Positions stay doubles in the world; only offsets from the camera, which stay small, are drawn.
  Vec2 worldToView(Vec2 world) const { return world - centre; }
  Vec2 viewToWorld(Vec2 offset) const { return centre + offset; }

  Vec2 screenToWorld(Vec2 pixel) const;
  Vec2 worldToScreen(Vec2 world) const;
};

}  // namespace engine::view
