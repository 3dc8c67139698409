#pragma once

#include <string>

#include "units/enemies/enemy.h"

namespace quelbrine {

// The attacker of the defense mode: the stage enemy with the house as its target. It walks up to the house,
// strikes only while it faces it, takes the tower's splash, slow and lingering damage, and pays a boss reward for
// small bosses too.
inline constexpr EnemyTraits kDefenseEnemy{.walks = true,
                                           .walkShare = 0.2,
                                           .randomFirstAttack = true,
                                           .attacksFacingOnly = true,
                                           .hideAfterDeath = 1,
                                           .barAfterFirstHit = true,
                                           .numberFont = 30,
                                           .criticalNumberFont = 34,
                                           .burnAtGameSpeed = true};

class DefenseEnemy : public Enemy {
 public:
  DefenseEnemy() { traits = kDefenseEnemy; }

  // The progress its kill pays by and its drop chance reads: the wave, or the explore mode's distance.
  std::int64_t UserData::*progress = &UserData::wave;
  std::int64_t UserData::*best = &UserData::maxwave;

  // Half the damage at once, then a further share over ticks while the kind's effect lasts; the effect of a kind
  // does not stack.
  void dotDamageAttacked(const std::string& charidx, const std::string& arrowType, double damage);

  static void describe(engine::ComponentClass<DefenseEnemy> c) { Enemy::describe(c); }

 protected:
  void OnContactEnter(engine::Object* other) override;
  void enemyDie(const std::string& charidx) override;

 private:
  void splash(const engine::Object& shot, double radius, double damage);
};

// How far a cannon's impact reaches along x; 0 for a kind that strikes one enemy.
double cannonSplash(std::string_view kind);

}  // namespace quelbrine
