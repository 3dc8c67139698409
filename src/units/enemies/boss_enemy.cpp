#include "units/enemies/boss_enemy.h"

namespace quelbrine {

void BossEnemy::summon(double xPos) {
  Enemy::summon(xPos);
  // Hits change nothing and it stands still until "GO".
  spawndone = false;
  if (auto* animation = skeleton(); animation && animation->hasSkeleton()) {
    auto& figure = animation->skeleton();
    if (figure.data().findAnimation("spawn")) {
      figure.clearTrack(0);
      figure.setAnimation(0, "spawn", false);
    }
  }
  gameScene->playSound("Sounds/spawn");
}

void BossEnemy::release() {
  spawndone = true;
  DoAction();
}

void BossEnemy::enemyDie(const std::string&) {
  fall();
  gameScene->playSound("Sounds/enemy_death", 0.1);
}

void BossEnemy::onDisable() {
  if (dead && onGone) std::exchange(onGone, {})();
}

ENGINE_COMPONENT(BossEnemy);

}  // namespace quelbrine
