#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "battle/battle_timers.h"
#include "battle/wave_rules.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"

namespace quelbrine {

class GameScene;

// The stage driver: one enemy a sub-stage, a boss on the tenth against a countdown, the kill report that raises
// the stage after a boss, and the loss.
class WaveManager : public engine::Component {
 public:
  // Makes and places the enemy `id` (a boss when `boss`) with its stage numbers; the enemy units provide it.
  using EnemyMaker =
      std::function<engine::Handle<engine::Object>(std::int32_t id, bool boss, const StageEnemy& numbers, double x)>;

  engine::Handle<engine::Object> EnemyLayer;
  engine::Handle<engine::Object> TimerHP;  // the countdown bar, shown during a boss wave
  GameScene* gameScene = nullptr;
  EnemyTable enemyInfoList;
  EnemyMaker makeEnemy;
  // Reads ahead the pictures of the enemy `id`, which comes next (the enemy units provide it).
  std::function<void(std::int32_t id)> readEnemyAhead;
  engine::Handle<engine::Object> mainEnemy;
  bool isBoss = false;
  std::int32_t timeout = kBossTimeout;
  std::int32_t tcount = 0;

  // How many ordinary enemies are picked, and their pictures read, before they come: one an enemy's fight takes
  // seconds to read in, and every page read ahead stays in memory while the scene lasts.
  static constexpr std::size_t kNormalsAhead = 1;

  static void describe(engine::ComponentClass<WaveManager> c);

  // Reads the enemy table; false (with the core's alert) when it is faulty, and then no enemy ever comes.
  bool Init(std::string_view enemyTableXml);
  void nextDay(double delay);
  void nextdayStart(double delay);
  void createEnemy();
  void checkAliveEnemy();
  bool AliveEnemyExist() const;
  void updateTimeBuf();
  void BossClick(engine::Object* sender);
  void stopCountdown();
  // The current enemy goes at once, without a kill and without rewards.
  void clearEnemies();

  // Timers paced by the game speed (the wind, the step after a kill, the loss timer, the countdown).
  BattleTimers timers;

 protected:
  void onStep() override;

 private:
  void startCountdown();
  void countdownStep();
  void showCount(bool withFill = true);
  void postBestStage(std::int64_t stage);
  // The next ordinary enemy, with the ones after it picked and read ahead.
  std::int32_t nextNormal();
  void pickNormalsAhead();

  bool enemyDown_ = false;
  // The ordinary enemies to come, picked ahead so that their pictures are read meanwhile.
  std::deque<std::int32_t> comingNormal_;
};

}  // namespace quelbrine
