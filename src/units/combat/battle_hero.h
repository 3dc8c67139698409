#pragma once

#include "engine/scene/component.h"

namespace quelbrine {

// What a battle scene's frame asks of its hero; the hero family derives its fighters from it.
class BattleHero : public engine::Component {
 public:
  bool dead = false;

  // Refills the hit points and faces the hero right, as a new sub-stage or a restart begins.
  virtual void InitPlayer(float seconds) = 0;
  // One tick of the hero's own behaviour, every 0.02 s of engine time.
  virtual void playerUpdate() = 0;
  // Back on its feet after a lost stage: alive, with its bar, swing effect and skill button shown again.
  virtual void revive() { dead = false; }
};

}  // namespace quelbrine
