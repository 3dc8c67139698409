#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/handle.h"

namespace engine {
class World;
}

namespace engine::physics {

// The contacts of a world's colliders, found after every fixed step; new contacts are looked for after every tween
// tick too, once the tweens have moved and before their callbacks run. Each collider is swept from where it was the
// last time to where it is, so a shot that crosses a target within one step touches it, of several targets on its way
// the first one touched is told first, and a shot whose flight ends on its target touches it before the end of the
// flight removes it. A contact needs two objects, both colliders triggers, and a circle on at least one side (two
// boxes never touch).
//
// Order within a step: exits, then enters by the time of the first touch, then stays. Destroying either object
// inside a message is safe: nothing further reaches it, and the other side is told of the exit at the next step.
class Contacts {
 public:
  // In a step: after the components' own step and the systems before them. In a tween tick: after the tweens
  // moved (100) and before their callbacks (300).
  static constexpr int kStepStage = 500;
  static constexpr int kTweenStage = 200;

  void add(Collider& collider);
  void remove(Collider& collider);

  // Sends exits, enters and stays; with `enteringOnly`, only the enters (stays and exits wait for the step).
  void update(bool enteringOnly);

  // The colliders under a world point, most recently enabled first.
  std::vector<Collider*> at(Vec2 world) const;

 private:
  struct Entry {
    std::uint64_t id;
    Handle<Collider> collider;
    Handle<Object> object;
    Shape before, now;
    bool fresh;
  };
  struct Contact {
    std::uint64_t a, b;  // entry ids, a < b
    Handle<Object> objectA, objectB;
  };
  // In the order they are told within an update.
  enum class Kind { Exit, Enter, Stay };
  struct Event {
    Kind kind;
    std::uint64_t a, b;
    Handle<Object> first, second;
    double when;
  };

  // Stays and exits of the known contacts; exits end them.
  void findLasting(std::vector<Event>& events);
  // Enters of new contacts, which become known.
  void findEntered(std::vector<Event>& events);
  const Entry* entry(std::uint64_t id) const;
  void deliver(const Event& event);
  void forget(std::uint64_t a, std::uint64_t b);

  std::vector<Entry> entries_;
  std::vector<Contact> contacts_;
  std::uint64_t nextId_ = 1;
};

// The world's contacts, made at first use with their step.
Contacts& contactsOf(World& world);

}  // namespace engine::physics
