#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "units/enemies/defense_enemy.h"

namespace quelbrine {

// The raid's boss: the stage enemy that rises with "spawn", waits for the raid's "GO", and then walks and strikes
// like the defense enemy (only while it faces its target, or within 50) at the nearest living hero. It pays nothing
// when it dies; the end of its death tells the raid, and its body lies there until it is destroyed.
inline constexpr EnemyTraits kRaidBoss = [] {
  EnemyTraits traits = kDefenseEnemy;
  traits.barAfterFirstHit = false;
  traits.hiddenWhenGone = false;
  traits.waitsForRelease = true;
  return traits;
}();

class BossEnemy : public Enemy {
 public:
  BossEnemy() { traits = kRaidBoss; }

  void summon(double xPos);
  // "GO": the boss may act.
  void release();

  // The raid's heroes as the boss chooses among them: its target is the first living one within 60, else the nearest.
  std::function<Combatant*(double bossX)> chooseTarget;
  // Every raid hero, the fallen too: a melee blow or a charge strikes each one in its reach.
  std::function<std::vector<Combatant*>()> everyHero;
  // The heroes' movement bounds, which its charges do not pass.
  double minX = -std::numeric_limits<double>::infinity(), maxX = std::numeric_limits<double>::infinity();

  static void describe(engine::ComponentClass<BossEnemy> c) { Enemy::describe(c); }

 protected:
  Combatant* target() override { return chooseTarget ? chooseTarget(object().position().x) : nullptr; }
  std::vector<Combatant*> strikable() override { return everyHero ? everyHero() : Enemy::strikable(); }
  void enemyDie(const std::string& charidx) override;
  double chargeEnd(double x) const override { return std::clamp(x, minX, maxX); }
};

}  // namespace quelbrine
