#pragma once

#include <optional>
#include <variant>

#include "engine/geometry.h"

namespace engine::physics {

struct Circle {
  Vec2 centre{0, 0};
  double radius = 0;
};

// Upright boxes only: a turned box collider is swept as the upright box around it.
using Shape = std::variant<Circle, Rect>;

Shape moved(const Shape& shape, Vec2 by);
Rect bounds(const Shape& shape);
bool touching(const Shape& a, const Shape& b);

// The earliest share 0..1 of a step at which `a` and `b` touch while each moves in a straight line from where it
// was to where it is; nullopt when they never do. Shapes that touch at the start touch at 0.
std::optional<double> firstTouch(const Shape& aBefore, const Shape& aAfter, const Shape& bBefore, const Shape& bAfter);

}  // namespace engine::physics
