#include "units/enemies/boss_enemy.h"

namespace quelbrine {

// It rises at its figure's own pace; hits change nothing and it stands still until "GO". The end of "spawn" arms its
// attacks (a figure without one is risen at once).
void BossEnemy::summon(double xPos) {
  Enemy::summon(xPos);
  auto* animation = skeleton();
  const bool rises =
      animation && animation->hasSkeleton() && animation->skeleton().data().findAnimation("spawn") != nullptr;
  if (animation && animation->hasSkeleton()) {
    animation->skeleton().clearTrack(0);
    animation->skeleton().setAnimation(0, rises ? "spawn" : "idle", !rises);
  }
  if (!rises) updateTimeBuf();
  gameScene->playSound("Sounds/spawn");
}

void BossEnemy::release() {
  spawndone = true;
  DoAction();
}

// No coin and no reward: everything but the body's figure goes, the boss cries out and falls. The raid hears of it
// when the fall has ended (`Battlefield::enemyGone`).
void BossEnemy::enemyDie(const std::string&) {
  cancelInvoke("EnemyAttack");
  for (engine::Object& child : object().children())
    if (child.name() != "skeleton") child.setActive(false);
  gameScene->playSound("Sounds/enemy_death", 0.1);
  dead = true;
  if (auto* animation = skeleton(); animation && animation->hasSkeleton()) {
    auto& figure = animation->skeleton();
    figure.clearTrack(0);
    figure.setAnimation(0, "death", false);
  }
}

ENGINE_COMPONENT(BossEnemy);

}  // namespace quelbrine
