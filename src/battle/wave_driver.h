#pragma once

#include <cstdint>
#include <vector>

#include "battle/wave_plan.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "ui_kit/bone_ani_done.h"

namespace quelbrine {

// What a wave driver asks of the scene it serves (the defense waves, the explore days).
class WaveHost {
 public:
  virtual ~WaveHost() = default;
  virtual float playSpeed() const = 0;
  // The number the next wave is composed from: `wave` or `meter`.
  virtual std::int64_t waveNumber() const = 0;
  // A new inactive enemy of that id and type under the enemy layer, its numbers filled.
  virtual engine::Handle<engine::Object> enemyJoin(std::int32_t id, std::int32_t bossType) = 0;
  // Where an enemy of that type enters, and its entry.
  virtual double entryX(std::int32_t bossType) = 0;
  virtual void summon(engine::Object& enemy, double x) = 0;
  // While the battle is lost (the house has fallen), kills no longer clear the wave and no new wave starts.
  virtual bool battleLost() const = 0;
  // The last enemy of the wave fell: raise the number and the best, post and save.
  virtual void waveWon() = 0;
  // The presentation between two waves, which starts the next one (`nextdayStart`).
  virtual void WaveClear() = 0;
  virtual void effectSound(const std::string& clip) = 0;
};

// The wave driver shared by the defense and explore modes: it composes a wave from its number alone, builds its
// enemies ahead as inactive objects, brings them onto the lane one at a time with at most seven shown, counts the
// kills, and hands over when the wave is cleared.
class WaveDriver : public engine::Component {
 public:
  static constexpr int kMostShown = 7;
  static constexpr int kRefillBelow = 3;

  WaveHost* host = nullptr;
  engine::Handle<engine::widgets::Label> enemyNum;
  engine::Handle<ui_kit::BoneAniDone> BossWarning;
  // The explore driver divides the delay of a new wave in nextdayStart, the defense driver in nextDay.
  bool startDividesDelay = false;

  std::vector<engine::Handle<engine::Object>> enemyList;
  WaveComposition plan;  // dayEnemylist, daySmallBosslist, dayBosslist
  std::int32_t totalEnemyNum = 0;

  static void describe(engine::ComponentClass<WaveDriver> c) {
    c.field("enemyNum", &WaveDriver::enemyNum).field("BossWarning", &WaveDriver::BossWarning);
    c.message("createEnemy", &WaveDriver::createEnemy);
  }

  // With a delay, starts the wave of the host's number; with 0, ends the cleared wave and hands over.
  void nextDay(double delay);
  void nextdayStart(double delay);
  void createEnemy();
  // The death report of an enemy, right after it set its dead flag.
  void checkAliveEnemy();

  engine::Object* getInActiveEnemy() const;
  int LeftEmemy() const;      // not dead, shown or waiting
  int AliveEnemyNum() const;  // shown, dead or not
  bool AliveEnemyExist() const;
  // A dead enemy leaves the list as its death ends, before it is hidden.
  void remove(const engine::Object& enemy);

 private:
  engine::Routine addEnemies(WaveComposition plan);
  void showCount(int left);
  double paced(double seconds) const;
};

}  // namespace quelbrine
