#pragma once

#include <optional>

#include "engine/geometry.h"

namespace engine {
class Object;
}

namespace engine::widgets {

// The box around the boxes that the active widgets show at (Widget::shownRect) on `root` and below it, in the local
// units of `space`; none when there are no widgets.
std::optional<Rect> widgetBounds(const Object& root, const Object& space);

}  // namespace engine::widgets
