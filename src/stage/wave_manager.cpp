/*
 * Runs the stage as a chain of waves: an enemy is made, its fall is counted, and the scene is told
 * that the wave is clear. createEnemy picks the enemy and has it built through makeEnemy;
 * checkAliveEnemy books the fall and calls the scene's WaveClear 0.4 s later. isBoss separates a
 * normal wave from a boss wave with its countdown. onStep drives the countdown and the clearing
 * delay at the play speed, while createEnemy is planned through invoke.
 */
#include "stage/wave_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "core/game_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/clocks.h"
#include "stage/game_scene.h"
#include "stage/stage_battlefield.h"
#include "ui_kit/health_bar.h"

namespace quelbrine {

namespace {
constexpr double kFirstEnemyDelay = 0.1;
constexpr double kWaveClearSeconds = 0.4;
constexpr double kBossCallSeconds = 0.6;
constexpr int kNormalIds = 40;
constexpr int kFirstBoss = 100, kLastBoss = 122, kFirstNormalBoss = 17, kLastNormalBoss = 39;
constexpr float kNormalBossShare = 0.5F;
constexpr const char* kCountdown = "countdown";
// The countdown waits one step before its first.
constexpr double kCountdownStep = 1.0;
constexpr const char* kWaveClear = "WaveClear";
}  // namespace

void WaveManager::describe(engine::ComponentClass<WaveManager> c) {
  c.field("EnemyLayer", &WaveManager::EnemyLayer).field("TimerHP", &WaveManager::TimerHP);
  c.field("timeout", &WaveManager::timeout);
  c.message("createEnemy", &WaveManager::createEnemy).message("updateTimeBuf", &WaveManager::updateTimeBuf);
  c.message("BossClick", &WaveManager::BossClick);
}
ENGINE_COMPONENT(WaveManager);

// False for a table that cannot be read, and then no wave is planned. readEnemyAhead has to be set
// before this call, or the first ids are queued without being read ahead.
bool WaveManager::Init(std::string_view enemyTableXml) {
  auto table = readEnemyTable(enemyTableXml);
  if (!table) return false;
  enemyInfoList = std::move(*table);
  pickNormalsAhead();  // the first one's pictures read while the scene starts
  nextDay(kFirstEnemyDelay);
  return true;
}

// A delay of 0 clears the wave at once and plans no enemy here. Another delay is divided by the
// play speed: 0.1 s at speed 2 becomes 0.05 s.
void WaveManager::nextDay(double delay) {
  if (delay == 0) {
    gameScene->WaveClear();
    return;
  }
  // Nothing comes while the game stands still; the next change of speed brings it.
  nextdayStart(gameScene->playSpeed > 0 ? delay / gameScene->playSpeed : delay);
}

void WaveManager::nextdayStart(double delay) {
  // Keeps a single call pending: the new delay replaces the old one.
  cancelInvoke("createEnemy");
  invoke("createEnemy", delay);
}

void WaveManager::createEnemy() {
  engine::Random& random = world().random();
  std::int32_t id = 0;
  if (!isBoss) {
    id = nextNormal();
  } else {
    // About half the bosses come from 100 to 122, the others from the normal enemies 17 to 39. The
    // upper bound of range is exclusive, hence the + 1.
    id = random.range(kFirstBoss, kLastBoss + 1);
    if (random.value() < kNormalBossShare) id = random.range(kFirstNormalBoss, kLastNormalBoss + 1);
  }
  auto row = enemyInfoList.find(id);
  if (row == enemyInfoList.end()) return;
  StageEnemy numbers = stageEnemy(row->second, id, isBoss, gameScene->records.userData->stage);
  double heroX = gameScene->mainPlayer ? gameScene->mainPlayer->object().position().x : 0;
  enemyDown_ = false;
  if (makeEnemy) mainEnemy = makeEnemy(id, isBoss, numbers, enemyEntryX(heroX, isBoss));
  if (isBoss) startCountdown();
}

void WaveManager::pickNormalsAhead() {
  while (comingNormal_.size() < kNormalsAhead) {
    comingNormal_.push_back(world().random().range(0, kNormalIds));
    if (readEnemyAhead) readEnemyAhead(comingNormal_.back());
  }
}

// Filled before and after the taking: the first fill makes sure that there is a front, the second
// has a later enemy read while this one fights.
std::int32_t WaveManager::nextNormal() {
  pickNormalsAhead();
  const std::int32_t id = comingNormal_.front();
  comingNormal_.pop_front();
  pickNormalsAhead();
  return id;
}

// With a timeout of 3 the bar starts at 3/3 and the count falls to 2, 1, 0 and -1 at 2, 3, 4 and 5
// s of play time. That takes timeout + 1 steps, and the last one loses the fight.
void WaveManager::startCountdown() {
  if (TimerHP) TimerHP->setActive(true);
  tcount = timeout;
  showCount();
  timers.every(kCountdown, kCountdownStep * 2, kCountdownStep, timeout + 1, [this] { countdownStep(); });
}

void WaveManager::countdownStep() {
  --tcount;
  showCount();
  if (tcount == -1) {
    timers.cancel(kCountdown);
    gameScene->gameOver();
  }
}

void WaveManager::showCount(bool withFill) {
  if (!TimerHP) return;
  const std::string count = fmt::format("{0}/{1}", tcount, timeout);
  if (auto* bar = TimerHP->getInChildren<ui_kit::HealthBar>(true)) {
    bar->setText(count);
    if (withFill) bar->setFillAmount(timeout > 0 ? static_cast<double>(tcount) / timeout : 0);
  } else if (auto* label = TimerHP->child("text"); label) {
    if (auto* text = label->get<engine::widgets::Label>()) text->setText(count);
  }
}

void WaveManager::stopCountdown() {
  timers.cancel(kCountdown);
  if (TimerHP) TimerHP->setActive(false);
}

// A fall after the hero's own is not counted. `stages` rises with every counted kill, `stage` only
// with a boss beaten while repeatBattle is 0.
void WaveManager::checkAliveEnemy() {
  if (gameScene->PlayerDead()) return;
  enemyDown_ = true;
  UserData& user = *gameScene->records.userData;
  ++user.stages;
  if (isBoss) {
    if (*gameScene->records.repeatBattle == 0) ++user.stage;
    if (user.maxstage < user.stage) {
      user.maxstage = user.stage;
      postBestStage(user.stage);
    }
    stopCountdown();
    // Cleared before the delayed WaveClear, so that the wave after a boss is a normal one.
    isBoss = false;
    if (gameScene->BossBtn) {
      gameScene->BossBtn->setDisable(false);
      gameScene->BossBtn->coolDown(0);
    }
  }
  gameScene->records.save("userData");
  timers.after(kWaveClear, kWaveClearSeconds, [this] { gameScene->WaveClear(); });
}

// The "stage" board takes 32 bits; replies and failures are not waited for.
void WaveManager::postBestStage(std::int64_t stage) {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  const auto value = static_cast<std::int32_t>(std::min<std::int64_t>(stage, INT32_MAX));
  core->backendClient().updateStatistics({{std::string(RankBoard::RANK_STAGE), value}}, [](const auto&) {});
}

// enemyDown_ is set as the kill is counted, so a fallen enemy whose body still stands in the scene
// does not count as alive.
bool WaveManager::AliveEnemyExist() const { return mainEnemy && !enemyDown_; }

void WaveManager::updateTimeBuf() {
  // A change of speed during a boss wave costs the countdown one step, as it always has; the bar's fill waits for
  // the next step.
  if (!TimerHP || !TimerHP->activeInHierarchy() || tcount < 1 || !timers.running(kCountdown)) return;
  --tcount;
  showCount(false);
  timers.every(kCountdown, kCountdownStep * 2, kCountdownStep, timeout + 1, [this] { countdownStep(); });
}

void WaveManager::BossClick(engine::Object* sender) {
  if (isBoss) return;
  // An enemy still fighting is removed without counting as a kill. The boss call then replaces a
  // pending normal one, and its 0.6 s are not divided by the play speed.
  clearEnemies();
  if (gameScene->BossBtn) gameScene->BossBtn->setDisable(true);
  isBoss = true;
  nextdayStart(kBossCallSeconds);
  if (auto* field = get<StageBattlefield>()) field->tipSeen("bosstip", sender);
}

void WaveManager::clearEnemies() {
  if (!EnemyLayer) return;
  while (EnemyLayer->childCount() > 0) EnemyLayer->child(0).destroyNow();
}

// At a play speed of 0, or without a scene, the countdown and the clearing delay stand still.
void WaveManager::onStep() { timers.advance(engine::kStepSeconds, gameScene ? gameScene->playSpeed : 0); }

}  // namespace quelbrine
