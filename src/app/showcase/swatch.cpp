/*
 * Paints the widget's local rectangle as a single quad without a texture.
 */
#include "app/showcase/swatch.h"

namespace app {

void Swatch::paint(engine::render::DrawList& list, const engine::Affine& toView, engine::Color tint) const {
  const engine::Rect box = localRect();
  // The corners run round the box in order, each mapped on its own, so a rotated widget keeps its
  // shape.
  const std::array<engine::Vec2, 4> corners{toView * box.min, toView * engine::Vec2{box.max.x, box.min.y},
                                            toView * box.max, toView * engine::Vec2{box.min.x, box.max.y}};
  list.quad(nullptr, corners, {}, tint);
}

ENGINE_COMPONENT(Swatch);

}  // namespace app
