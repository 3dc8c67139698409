/*
 * Colliders join the world's contacts when enabled and leave when disabled, and work out their
 * shape from the object's transform at each call, so nothing here goes stale when the object
 * moves.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/contacts.h"
#include "engine/scene/object.h"

namespace engine::physics {

void Collider::onEnable() { contactsOf(world()).add(*this); }

void Collider::onDisable() { contactsOf(world()).remove(*this); }

Shape CircleCollider::worldShape() const {
  const Affine placed = object().worldTransform();
  // An object scaled 2 by 3 turns a radius of 50 into 150.
  const double grown = std::max(length(placed.xAxis), length(placed.yAxis));
  return Circle{placed * offset, radius * grown};
}

bool CircleCollider::contains(Vec2 world) const {
  const auto circle = std::get<Circle>(worldShape());
  return length(world - circle.centre) <= circle.radius;
}

Shape BoxCollider::worldShape() const { return object().worldTransform() * Rect::around(offset, size); }

bool BoxCollider::contains(Vec2 world) const {
  // Taking the point into the box's own space keeps the test exact under rotation.
  return Rect::around(offset, size).contains(object().worldTransform().inverse() * world);
}

ENGINE_COMPONENT(CircleCollider);
ENGINE_COMPONENT(BoxCollider);

}  // namespace engine::physics
