/*
 * Runs the waves of one host, timed by its play speed. nextdayStart composes a wave, starts the
 * routine that builds its enemies as inactive objects, and sets the createEnemy timer, which
 * brings in one enemy and then sets itself again. Death reports reach checkAliveEnemy, which
 * hurries the next entry or, with nobody left, reports the win and goes through nextDay(0) back to
 * the host. All of them share enemyList: its inactive entries are those still waiting, and its
 * order is their order of entry.
 */
#include "battle/wave_driver.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "units/enemies/enemy.h"

namespace quelbrine {

namespace {
// Seconds at play speed 1, as are the next three; paced divides them by the host's speed.
constexpr double kBuildSpacing = 0.1;
constexpr double kEntrySpacing = 1;
constexpr double kRefillDelay = 0.01;
constexpr double kClearDelay = 0.5;
constexpr float kWarningPace = 1.6F;

// An object without an Enemy component counts as not fallen, so it would keep LeftEmemy above
// zero.
bool fallen(const engine::Object& enemy) {
  const Enemy* unit = enemy.get<Enemy>();
  return unit && unit->dead;
}
}  // namespace

ENGINE_COMPONENT(WaveDriver);

// At speed 2, one second becomes 0.5. Without a host the speed is 1, and a speed of 0 or less
// leaves the time as it is.
double WaveDriver::paced(double seconds) const {
  const float speed = host ? host->playSpeed() : 1;
  return speed > 0 ? seconds / speed : seconds;
}

void WaveDriver::nextDay(double delay) {
  if (delay != 0) {
    // The speed divides the delay once on either path: 2 seconds at speed 2 become 1, here or in
    // nextdayStart.
    nextdayStart(startDividesDelay ? delay : paced(delay));
    return;
  }
  enemyList.clear();
  // A house that fell while the last enemies' shots still flew: the loss goes ahead, and no wave follows.
  if (host->battleLost()) return;
  host->WaveClear();
}

void WaveDriver::nextdayStart(double delay) {
  plan = composeWave(host->waveNumber(), world().random());
  totalEnemyNum = static_cast<std::int32_t>(plan.total());
  showCount(totalEnemyNum);
  startRoutine(addEnemies(plan));
  cancelInvoke("createEnemy");
  invoke("createEnemy", startDividesDelay ? paced(delay) : delay);
}

// Takes the wave by value, so the routine keeps its ids across the waits even if `plan` is
// composed anew.
engine::Routine WaveDriver::addEnemies(WaveComposition wave) {
  for (std::int32_t id : wave.regular) {
    if (auto enemy = host->enemyJoin(id, kRegular)) enemyList.push_back(enemy);
    co_await engine::waitSeconds(paced(kBuildSpacing));
  }
  // Special enemies stay out of the list until the shuffle is done, so they stand behind the
  // regular ones and enter last.
  std::vector<engine::Handle<engine::Object>> smallBosses, bosses;
  for (std::int32_t id : wave.smallBosses)
    if (auto enemy = host->enemyJoin(id, kSmallBoss)) smallBosses.push_back(enemy);
  for (std::int32_t id : wave.bosses)
    if (auto enemy = host->enemyJoin(id, kBoss)) bosses.push_back(enemy);
  // Entries already gone (a wave ended meanwhile) are dropped before the shuffle.
  std::erase_if(enemyList, [](const engine::Handle<engine::Object>& e) { return !e; });
  shuffleEnemies(enemyList, world().random());
  enemyList.insert(enemyList.end(), smallBosses.begin(), smallBosses.end());
  enemyList.insert(enemyList.end(), bosses.begin(), bosses.end());
}

void WaveDriver::createEnemy() {
  cancelInvoke("createEnemy");
  engine::Object* enemy = getInActiveEnemy();
  // With nobody waiting the timer is not set again; a later death report can restart it.
  if (!enemy) return;
  // With seven shown nobody enters now, but the timer below still tries again.
  if (AliveEnemyNum() < kMostShown) {
    const Enemy* unit = enemy->get<Enemy>();
    const std::int32_t bossType = unit ? unit->bossType : kRegular;
    enemy->setActive(true);
    if (bossType == kBoss) {
      host->effectSound("Sounds/siren");
      if (BossWarning) {
        BossWarning->object().setActive(true);
        BossWarning->BoneAniDoneSetAnimation("bosswarning", false, 1, host->playSpeed() * kWarningPace);
      }
    }
    host->summon(*enemy, host->entryX(bossType));
  }
  invoke("createEnemy", paced(kEntrySpacing));
}

void WaveDriver::checkAliveEnemy() {
  const int left = LeftEmemy();
  showCount(left);
  if (host->battleLost() || left > 0) {
    // The enemy that just fell is still shown and counts here: three shown with it bring no early
    // entry, two do.
    if (AliveEnemyNum() < kRefillBelow) {
      cancelInvoke("createEnemy");
      invoke("createEnemy", paced(kRefillDelay));
    }
    return;
  }
  host->waveWon();
  engine::tween::wait(object(), paced(kClearDelay)).onComplete([this] { nextDay(0); });
}

engine::Object* WaveDriver::getInActiveEnemy() const {
  for (const auto& enemy : enemyList)
    if (enemy && !enemy->activeSelf()) return enemy.get();
  return nullptr;
}

int WaveDriver::LeftEmemy() const {
  return static_cast<int>(std::ranges::count_if(enemyList, [](const auto& e) { return e && !fallen(*e); }));
}

int WaveDriver::AliveEnemyNum() const {
  return static_cast<int>(std::ranges::count_if(enemyList, [](const auto& e) { return e && e->activeSelf(); }));
}

bool WaveDriver::AliveEnemyExist() const {
  return std::ranges::any_of(enemyList, [](const auto& e) { return e && e->activeSelf() && !fallen(*e); });
}

void WaveDriver::remove(const engine::Object& enemy) {
  // Has to happen before the enemy is hidden: getInActiveEnemy looks only at the active state and
  // would send a hidden dead one in again. Empty handles are swept out too.
  std::erase_if(enemyList, [&enemy](const auto& e) { return !e || e.get() == &enemy; });
}

void WaveDriver::showCount(int left) {
  // Shows the fallen out of the total: 11 enemies with 8 left read 3/11.
  if (enemyNum) enemyNum->setText(fmt::format("{0}/{1}", totalEnemyNum - left, totalEnemyNum));
}

}  // namespace quelbrine
