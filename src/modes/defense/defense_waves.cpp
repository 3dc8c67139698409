// The defense scene as the wave driver's host: how its enemies are built, where they enter, and what a cleared wave
// raises.
#include "core/game_manager.h"
#include "modes/defense/defense_scene.h"
#include "modes/defense/house.h"
#include "units/enemies/defense_enemy.h"

namespace quelbrine {

namespace {
// Distances past the lane's edge, so enemies enter from outside it and a boss from further out.
constexpr double kEntryBeyondLane = 150, kBossFurther = 300;
}  // namespace

// Creates enemy id under EnemyLayer, with its numbers worked out from its table row, the boss type
// and the current wave. An unknown id or a missing layer gives an empty handle.
engine::Handle<engine::Object> DefenseScene::enemyJoin(std::int32_t id, std::int32_t bossType) {
  const auto row = enemyInfoList.find(id);
  if (row == enemyInfoList.end() || !EnemyLayer) return nullptr;
  engine::Object& made = EnemyLayer->adopt(instantiate("Prefabs/enemy/enemy" + std::to_string(id)));
  made.setName("enemy" + std::to_string(id));
  DefenseEnemy& enemy = made.add<DefenseEnemy>();
  const WaveEnemy numbers = waveEnemy(kDefenseWaves, row->second, id, bossType, records.userData->wave);
  dressWaveEnemy(enemy, numbers, bossType, *this);
  return made;
}

// The lane is centred on 0, so half its width is the right edge. A width of 2000 gives 1000 + 150
// = 1150, and 1450 for a boss.
double DefenseScene::entryX(std::int32_t bossType) {
  const double x = mapSizeX * 0.5 + kEntryBeyondLane;
  return bossType == kBoss ? x + kBossFurther : x;
}

void DefenseScene::summon(engine::Object& enemy, double x) {
  if (auto* unit = enemy.get<DefenseEnemy>()) unit->summon(x);
}

void DefenseScene::countKill() {
  if (waves) waves->checkAliveEnemy();
}

// Raises the wave first, then compares it with the best. Clearing wave 12 with a best of 12 makes
// both 13 and reports 13; clearing wave 5 again changes no record and reports nothing.
void DefenseScene::waveWon() {
  UserData& user = *records.userData;
  ++user.wave;
  ++user.waves;
  if (user.maxwave < user.wave) {
    updateRank();
    user.maxwave = user.wave;
    if (GameManager* core = GameManager::Instance())
      core->backendClient().updateStatistics(
          {{std::string(RankBoard::RANK_WAVE),
            static_cast<std::int32_t>(std::min<std::int64_t>(user.wave, INT32_MAX))}},
          [](const auto&) {});
  }
  records.save("userData");
}

void DefenseScene::enemyGone(engine::Object& enemy) {
  if (waves) waves->remove(enemy);
}

}  // namespace quelbrine
