/*
 * Tests whether two shapes touch, and when they first do while moving. Every moving case is
 * reduced to one point moving against a still shape: one shape shrinks to its centre and the other
 * grows by the same amount. The results are shares of the movement from 0 to 1, with nullopt for
 * no touch. Edges count as touching throughout.
 */
#include "engine/physics/sweep.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::physics {
namespace {

// Joins several lambdas into one visitor, from which std::visit picks the overload that fits the
// shapes held.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

Vec2 centreOf(const Shape& shape) {
  return std::visit(Overloaded{[](const Circle& c) { return c.centre; }, [](const Rect& r) { return r.centre(); }},
                    shape);
}

// The point is clamped into the box to find the nearest spot; for a point inside, that is the
// point itself and the distance is 0.
double distanceTo(const Rect& box, Vec2 point) {
  const Vec2 nearest{std::clamp(point.x, box.min.x, box.max.x), std::clamp(point.y, box.min.y, box.max.y)};
  return length(point - nearest);
}

// A point moving from `from` by `by` over t in 0..1: the first t at which it lies within `radius` of `centre`.
std::optional<double> pointIntoCircle(Vec2 from, Vec2 by, Vec2 centre, double radius) {
  const Vec2 start = from - centre;
  const double c = glm::dot(start, start) - radius * radius;
  // Starting inside or on the rim counts as a touch at once. Past this line the point is known to
  // start outside.
  if (c <= 0) return 0.0;
  // Solves a*t*t + b*t + c = 0 for the moment the distance equals the radius. From (0, 0) by (10,
  // 0) towards a circle at (8, 0) of radius 2: c = 60, a = 100, b = -160, the discriminant is 1600
  // and t = (160 - 40) / 200 = 0.6.
  const double a = glm::dot(by, by), b = 2 * glm::dot(start, by);
  const double discriminant = b * b - 4 * a * c;
  // A point that does not move stays outside, and a of 0 must not reach the division below.
  if (a == 0 || discriminant < 0) return std::nullopt;
  // The smaller root is where the point goes in; the larger is where it comes out.
  const double t = (-b - std::sqrt(discriminant)) / (2 * a);
  if (t < 0 || t > 1) return std::nullopt;
  return t;
}

// The same point into an upright box (slabs).
std::optional<double> pointIntoBox(Vec2 from, Vec2 by, const Rect& box) {
  // The span of t in which the point is inside on both axes, narrowed axis by axis. From 0 by 10
  // against 4..8 it becomes 0.4..0.8.
  double enter = 0, leave = 1;
  for (int axis = 0; axis < 2; ++axis) {
    const double start = from[axis], step = by[axis], low = box.min[axis], high = box.max[axis];
    // Without movement on this axis the point is either within its range all the time or never,
    // and dividing by the step is impossible.
    if (step == 0) {
      if (start < low || start > high) return std::nullopt;
      continue;
    }
    double t0 = (low - start) / step, t1 = (high - start) / step;
    // Moving towards smaller coordinates meets the high side first.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

std::optional<double> earliest(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// A moving point against a box grown by a radius, corners rounded: the sum of a circle and a box.
std::optional<double> pointIntoRoundedBox(Vec2 from, Vec2 by, const Rect& box, double radius) {
  // The rounded box is covered by two boxes, each widened along one axis, and a circle on each
  // corner. The first entry into one of these parts is the first entry into the whole.
  std::optional<double> first =
      pointIntoBox(from, by, {{box.min.x - radius, box.min.y}, {box.max.x + radius, box.max.y}});
  first = earliest(first, pointIntoBox(from, by, {{box.min.x, box.min.y - radius}, {box.max.x, box.max.y + radius}}));
  for (const Vec2 corner : {box.min, box.max, Vec2{box.min.x, box.max.y}, Vec2{box.max.x, box.min.y}})
    first = earliest(first, pointIntoCircle(from, by, corner, radius));
  return first;
}

Rect grown(const Rect& box, Vec2 by) { return {box.min - by, box.max + by}; }

}  // namespace

Shape moved(const Shape& shape, Vec2 by) {
  return std::visit(Overloaded{[by](const Circle& c) -> Shape {
                                 return Circle{c.centre + by, c.radius};
                               },
                               [by](const Rect& r) -> Shape {
                                 return Rect{r.min + by, r.max + by};
                               }},
                    shape);
}

Rect bounds(const Shape& shape) {
  return std::visit(Overloaded{[](const Circle& c) {
                                 // Rect::around takes a full size, hence twice the radius.
                                 return Rect::around(c.centre, Vec2{c.radius, c.radius} * 2.0);
                               },
                               [](const Rect& r) { return r; }},
                    shape);
}

bool touching(const Shape& a, const Shape& b) {
  return std::visit(
      Overloaded{[](const Circle& p, const Circle& q) { return length(p.centre - q.centre) <= p.radius + q.radius; },
                 [](const Circle& p, const Rect& q) { return distanceTo(q, p.centre) <= p.radius; },
                 [](const Rect& p, const Circle& q) { return distanceTo(p, q.centre) <= q.radius; },
                 [](const Rect& p, const Rect& q) {
                   return p.min.x <= q.max.x && q.min.x <= p.max.x && p.min.y <= q.max.y && q.min.y <= p.max.y;
                 }},
      a, b);
}

// Sizes come from the shapes before the move; the shapes after it only supply their centres.
std::optional<double> firstTouch(const Shape& aBefore, const Shape& aAfter, const Shape& bBefore, const Shape& bAfter) {
  // Seen from b, only a moves, by the difference of the two moves; each test then sweeps a point.
  const Vec2 by = (centreOf(aAfter) - centreOf(aBefore)) - (centreOf(bAfter) - centreOf(bBefore));
  // Circles of radius 5 and 10 become a point against a circle of radius 15. When only b is a
  // circle, its centre is the moving point, so the movement is reversed.
  return std::visit(
      Overloaded{[&](const Circle& p, const Circle& q) {
                   return pointIntoCircle(p.centre, by, q.centre, p.radius + q.radius);
                 },
                 [&](const Circle& p, const Rect& q) { return pointIntoRoundedBox(p.centre, by, q, p.radius); },
                 [&](const Rect& p, const Circle& q) { return pointIntoRoundedBox(q.centre, -by, p, q.radius); },
                 [&](const Rect& p, const Rect& q) { return pointIntoBox(p.centre(), by, grown(q, p.size() / 2.0)); }},
      aBefore, bBefore);
}

}  // namespace engine::physics
