#pragma once

#include "engine/geometry.h"
#include "engine/physics/sweep.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace engine::physics {

// An area of an object, there while it is active and enabled: a hit area for presses, and a trigger that takes
// part in contacts when `trigger` is set. Contacts are reported to every component of both objects as the messages
// "OnContactEnter", "OnContactStay" and "OnContactExit", with the other object as the argument (none for an exit
// from an object that is gone).
class Collider : public Component {
 public:
  Vec2 offset{0, 0};  // from the object's origin, in its local units
  bool trigger;

  static void describe(ComponentClass<Collider> c) {
    c.field("offset", &Collider::offset).field("trigger", &Collider::trigger);
  }

  // Where it lies in the world now.
  virtual Shape worldShape() const = 0;
  // Whether a world point lies inside: the hit test of a press.
  virtual bool contains(Vec2 world) const = 0;

 protected:
  Collider() = default;
  void onEnable() override;
  void onDisable() override;
};

// A trigger unless told otherwise: the area of a fighter, a projectile, a house.
class CircleCollider final : public Collider {
 public:
  CircleCollider() { trigger = true; }
  double radius = 50;

  static void describe(ComponentClass<CircleCollider> c) {
    Collider::describe(c);
    c.field("radius", &CircleCollider::radius);
  }

  // The radius grows with the larger of the object's two scales.
  Shape worldShape() const override;
  bool contains(Vec2 world) const override;
};

// A hit area unless told otherwise (`trigger="true"` for the ground of a battle, say): the buttons on screen stand
// in the world beside the fighters and must not touch them.
class BoxCollider final : public Collider {
 public:
  BoxCollider() { trigger = false; }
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
