#pragma once

#include <functional>

#include "units/enemies/defense_enemy.h"

namespace quelbrine {

// The defense enemy's gait, with the explore mode's choice of attack: melee first, no shot at a target close to the
// shot's start, and a tick that runs on through attacks.
inline constexpr EnemyTraits kExploreEnemy = [] {
  EnemyTraits traits = kDefenseEnemy;
  traits.meleeFirst = true;
  traits.directShotReach = 50;
  traits.closeShotChoosesAgain = true;
  traits.tickThroughAttacks = true;
  traits.hiddenWhenGone = false;
  return traits;
}();

// The enemy of the explore mode: the defense enemy's gait and rewards, paid by the distance, against the nearest
// living party member in place of the house.
class ExploreEnemy : public DefenseEnemy {
 public:
  ExploreEnemy() {
    traits = kExploreEnemy;
    progress = &UserData::meter;
    best = &UserData::maxmeter;
  }

  // The member it goes for, chosen afresh at each use from where it stands.
  std::function<Combatant*(double enemyX)> chooseTarget;

  static void describe(engine::ComponentClass<ExploreEnemy> c) { DefenseEnemy::describe(c); }

 protected:
  Combatant* target() override { return chooseTarget ? chooseTarget(object().position().x) : nullptr; }
  // A hero's projectile flies on through an enemy that has not yet taken its place.
  void OnContactEnter(engine::Object* other) override {
    if (spawndone) DefenseEnemy::OnContactEnter(other);
  }
};

}  // namespace quelbrine
