#pragma once

#include "engine/geometry.h"
#include "engine/physics/sweep.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace engine::physics {

// An area of an object that takes part in contacts while it is active and enabled. Contacts are reported to
// every component of both objects as the messages "OnContactEnter", "OnContactStay" and "OnContactExit", with
// the other object as the argument (none for an exit from an object that is gone).
class Collider : public Component {
 public:
  Vec2 offset{0, 0};  // from the object's origin, in its local units

  static void describe(ComponentClass<Collider> c) { c.field("offset", &Collider::offset); }

  // Where it lies in the world now.
  virtual Shape worldShape() const = 0;
  // Whether a world point lies inside: the hit test of a press.
  virtual bool contains(Vec2 world) const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
};

class CircleCollider final : public Collider {
 public:
  double radius = 50;

  static void describe(ComponentClass<CircleCollider> c) {
    Collider::describe(c);
    c.field("radius", &CircleCollider::radius);
  }

  // The radius grows with the larger of the object's two scales.
  Shape worldShape() const override;
  bool contains(Vec2 world) const override;
};

class BoxCollider final : public Collider {
 public:
  Vec2 size{100, 100};

  static void describe(ComponentClass<BoxCollider> c) {
    Collider::describe(c);
    c.field("size", &BoxCollider::size);
  }

  // A turned box takes part in contacts as the upright box around it; its hit test is exact.
  Shape worldShape() const override;
  bool contains(Vec2 world) const override;
};

}  // namespace engine::physics
