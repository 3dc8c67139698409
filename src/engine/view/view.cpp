/*
 * Fits at least `kLeastView` into a window of any shape and converts points between its pixels and
 * the world.
 */
#include "engine/view/view.h"

namespace engine::view {

Vec2 viewSize(Vec2 window) {
  if (window.x <= 0 || window.y <= 0) return kLeastView;
  const double aspect = window.x / window.y, least = kLeastView.x / kLeastView.y;
  // A 2000 × 1000 window has aspect 2, above 1.78, so it shows 1440 × 720 units.
  if (aspect >= least) return {kLeastView.y * aspect, kLeastView.y};
  return {kLeastView.x, kLeastView.x / aspect};
}

double View::unitsPerPixel() const { return window.y > 0 ? size().y / window.y : 1; }

Vec2 View::screenToWorld(Vec2 pixel) const {
  const double scale = unitsPerPixel();
  return viewToWorld({(pixel.x - window.x / 2) * scale, (window.y / 2 - pixel.y) * scale});
}

Vec2 View::worldToScreen(Vec2 world) const {
  const double scale = unitsPerPixel();
  const Vec2 offset = worldToView(world);
  return {window.x / 2 + offset.x / scale, window.y / 2 - offset.y / scale};
}

}  // namespace engine::view
