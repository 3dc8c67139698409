// The shared wave driver on a host of the test's own: building, pacing, the clear and the loss.
#include "battle/wave_driver.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "units/enemies/enemy.h"

namespace quelbrine {
namespace {

// Stands in for a game mode. Tests steer the driver through the wave number and the lost flag, and
// read from the counters and sounds what it called back.
class Host final : public WaveHost {
 public:
  engine::Object* layer = nullptr;
  std::int64_t wave = 1;
  bool lost = false;
  int won = 0, cleared = 0;
  std::vector<std::string> sounds;

  float playSpeed() const override { return 1; }
  std::int64_t waveNumber() const override { return wave; }
  // Enemies are made inactive and this host never activates them, so an active one has been
  // brought in from outside it. The layer must be set before the first call.
  engine::Handle<engine::Object> enemyJoin(std::int32_t id, std::int32_t bossType) override {
    engine::Object& made = layer->addChild("enemy" + std::to_string(id));
    made.add<Enemy>().bossType = bossType;
    made.setActive(false);
    return made;
  }
  double entryX(std::int32_t bossType) override { return bossType == kBoss ? 1190 : 890; }
  void summon(engine::Object& enemy, double x) override { enemy.setPosition({x, -160}); }
  bool battleLost() const override { return lost; }
  void waveWon() override { ++won; }
  void WaveClear() override { ++cleared; }
  void effectSound(const std::string& clip) override { sounds.push_back(clip); }
};

class WaveDriverTest : public ::testing::Test {
 protected:
  WaveDriverTest() {
    engine::Object& root = world.scene().createRoot("scene");
    host.layer = &root.addChild("EnemyLayer");
    driver = &root.add<WaveDriver>();
    // The host and its layer are in place before the first frame runs.
    driver->host = &host;
    world.frame(0.02);
  }
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) world.frame(0.02);
  }
  int shown() const { return driver->AliveEnemyNum(); }
  // Kills every enemy now on the lane, reporting each death; each leaves the list as its death ends.
  void killShown() {
    // Goes over a copy of the list, so a change to it during checkAliveEnemy() cannot invalidate
    // the loop.
    for (const auto& entry : std::vector(driver->enemyList))
      if (entry && entry->activeSelf() && !entry->get<Enemy>()->dead) {
        // The flag is set before the report, so the driver already finds this enemy dead when it
        // checks.
        entry->get<Enemy>()->dead = true;
        driver->checkAliveEnemy();
        fallen.push_back(entry);
      }
    // The list of the fallen is not emptied between rounds, so remove() is called again for
    // enemies that left earlier.
    for (auto& gone : fallen) {
      driver->remove(*gone);
      gone->setActive(false);
    }
  }
  // Kept in the order of death, so the last entry is the last enemy killed.
  std::vector<engine::Handle<engine::Object>> fallen;
  void killAll() {
    // At most seven enemies show at once, so a wave of eleven takes several rounds. The 1.1
    // seconds between them let waiting enemies enter, and the limit of ten ends the loop if some
    // never do.
    for (int round = 0; round < 10; ++round) {
      killShown();
      if (driver->LeftEmemy() == 0) return;
      run(1.1);
    }
  }

  engine::World world;
  Host host;
  WaveDriver* driver = nullptr;
};

TEST_F(WaveDriverTest, BuildsTheWaveAheadAndShowsAtMostSevenAtOnce) {
  driver->nextdayStart(2);
  run(1.5);
  EXPECT_EQ(shown(), 0) << "the first enemy comes after the delay";
  ASSERT_EQ(driver->enemyList.size(), 11U) << "ten regular enemies and the small boss of wave 1";
  EXPECT_EQ(driver->enemyList.back()->get<Enemy>()->bossType, kSmallBoss) << "the special enemy comes last";
  run(12);
  // Seven are on the lane while LeftEmemy() still gives 11, as it counts those waiting too.
  EXPECT_EQ(shown(), WaveDriver::kMostShown);
  EXPECT_EQ(driver->LeftEmemy(), 11);
}

TEST_F(WaveDriverTest, ABossEntersFurtherOutWithItsSirenAndWarning) {
  host.wave = 10;
  driver->nextdayStart(0.1);
  run(4);
  killAll();
  const auto& last = fallen.back();
  EXPECT_EQ(last->get<Enemy>()->bossType, kBoss);
  EXPECT_DOUBLE_EQ(last->position().x, 1190);
  // Compares the whole list, so the siren sounds once and no other clip is played.
  EXPECT_EQ(host.sounds, std::vector<std::string>{"Sounds/siren"});
}

TEST_F(WaveDriverTest, TheLastKillClearsTheWaveAndTheNextOneFollows) {
  driver->nextdayStart(0.1);
  run(3);
  // Returns right after the last kill without running another frame, so the win is already
  // reported while the clear is still pending.
  killAll();
  EXPECT_EQ(host.won, 1);
  EXPECT_EQ(host.cleared, 0) << "the clear waits half a second";
  run(0.6);
  EXPECT_EQ(host.cleared, 1);
  EXPECT_TRUE(driver->enemyList.empty());
}

TEST_F(WaveDriverTest, AHouseThatFallsBeforeTheNextWaveEndsTheMode) {
  driver->nextdayStart(0.1);
  run(3);
  killAll();
  ASSERT_EQ(host.won, 1);
  host.lost = true;  // a shot still in flight brings the house down during the clear's half second
  run(1);
  // The win was reported before the house fell, but the loss is looked at again when the half
  // second ends.
  EXPECT_EQ(host.cleared, 0) << "the loss goes ahead and no wave starts";
  EXPECT_TRUE(driver->enemyList.empty());
}

TEST_F(WaveDriverTest, KillsAfterTheLossNeverClearTheWave) {
  driver->nextdayStart(0.1);
  run(3);
  // Here the loss comes before the kills, so the win is not reported either, unlike in the test
  // above.
  host.lost = true;
  killAll();
  run(1);
  EXPECT_EQ(host.won, 0);
  EXPECT_EQ(host.cleared, 0);
}

TEST_F(WaveDriverTest, AWaveBelowOneHasNoEnemies) {
  host.wave = 0;
  driver->nextdayStart(0.1);
  run(2);
  EXPECT_TRUE(driver->enemyList.empty());
  EXPECT_EQ(driver->totalEnemyNum, 0);
}

}  // namespace
}  // namespace quelbrine
