/*
 * Unites the shown boxes of an object's active widgets, each carried through world space into the
 * local units of another object.
 */
#include "engine/widgets/bounds.h"

#include "engine/scene/object.h"
#include "engine/widgets/widget.h"

namespace engine::widgets {

std::optional<Rect> widgetBounds(const Object& root, const Object& space) {
  const Affine toSpace = space.worldTransform().inverse();
  std::optional<Rect> bounds;
  for (Widget* widget : root.getAllInChildren<Widget>()) {
    if (!widget->activeAndEnabled()) continue;
    const Rect box = toSpace * widget->object().worldTransform() * widget->shownRect();
    // The first box is taken alone, so the origin does not widen the result.
    bounds = bounds ? bounds->united(box) : box;
  }
  return bounds;
}

}  // namespace engine::widgets
