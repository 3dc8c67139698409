#pragma once

#include <string>

#include "engine/scene/object.h"

namespace quelbrine {

// One blow as it reaches its target. `charidx` names the hero credited with a kill ("" for none).
struct Hit {
  std::string charidx;
  double damage = 0, pierce = 0;
  bool stagger = false, critical = false;
};

// A fighter as the other side sees it: where it stands, how big it is, whether it is still in the fight, and
// how it takes a blow.
class Combatant {
 public:
  virtual ~Combatant() = default;
  virtual engine::Object& body() = 0;
  virtual bool fallen() const = 0;
  virtual double contactRadius() const = 0;  // `collidersize`
  virtual double headHeight() const = 0;     // `headendYpos`
  virtual void takeHit(const Hit& hit) = 0;
};

// An enemy also burns and freezes under a hero's skill.
class Foe : public Combatant {
 public:
  virtual void burn(const Hit& hit) = 0;
  virtual void freeze(const Hit& hit) = 0;
};

}  // namespace quelbrine
