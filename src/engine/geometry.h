/*
 * The engine's 2D maths: boxes held as two corners, and affine maps that carry points, directions
 * and boxes from a local space to the one around it. Maps are built from position, angle and
 * scale, chained with operator*, where the right-hand map applies first, and reversed with
 * inverse().
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/ext/vector_double2.hpp>
#include <numbers>

namespace engine {

using Vec2 = glm::dvec2;

constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180; }
inline double length(Vec2 v) { return std::hypot(v.x, v.y); }

struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  static Rect around(Vec2 centre, Vec2 size) { return {centre - size / 2.0, centre + size / 2.0}; }

  Vec2 size() const { return max - min; }
  Vec2 centre() const { return (min + max) / 2.0; }
  // A box without width or height is empty, yet contains() still accepts points lying on it.
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

  // Boxes that do not meet give a min beyond max, which empty() reports: 0..1 with 3..4 gives
  // 3..1.
  Rect intersected(const Rect& other) const {
    return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
  }
  // Empty boxes are not skipped: uniting with a default Rect stretches the result to take in the
  // origin.
  Rect united(const Rect& other) const {
    return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
  }
};

// An affine map: where the two axes and the origin of a local space lie in the space around it.
struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin{0, 0};

  static Affine of(Vec2 position, double degrees = 0, Vec2 scale = {1, 1}) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const double c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    // Each axis is turned, then scaled: 90 degrees with scale {2, 1} gives about {0, 2} and {-1,
    // 0}.
    return {Vec2{c, s} * scale.x, Vec2{-s, c} * scale.y, position};
  }

  // Leaves the origin out, as suits offsets and axes, which have no place of their own.
  Vec2 direction(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
  Vec2 operator*(Vec2 point) const { return origin + direction(point); }
  Affine operator*(const Affine& inner) const {
    return {direction(inner.xAxis), direction(inner.yAxis), *this * inner.origin};
  }

  // The upright box around a mapped one.
  Rect operator*(const Rect& box) const {
    const Vec2 half = box.size() / 2.0;
    // Absolute values add up the furthest reach of any corner: a square of side 2 turned by 45
    // degrees reaches about 1.41 each way.
    const Vec2 reach{std::abs(xAxis.x) * half.x + std::abs(yAxis.x) * half.y,
                     std::abs(xAxis.y) * half.x + std::abs(yAxis.y) * half.y};
    return Rect::around(*this * box.centre(), reach * 2.0);
  }

  // A space scaled to nothing has no inverse; everything then maps to its origin.
  Affine inverse() const {
    const double determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};
    Affine result{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant};
    // Chosen so that this map's origin goes back to zero: with scale 2 and origin {6, 0}, the
    // inverse has scale 0.5 and origin {-3, 0}.
    result.origin = -result.direction(origin);
    return result;
  }
};

}  // namespace engine
