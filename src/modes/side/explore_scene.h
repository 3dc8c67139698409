/*
 * Declares one controller that plays several roles at once: host of the wave driver, field of the
 * party and arena of its members. Driver, heroes and enemies meet through its overrides, and the
 * roles share the party list, the leader and the enemy table. The list decides the battle: it is
 * filled at the start, shrinks with each fall, and the battle counts as lost when it is empty.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/mode_scene.h"
#include "battle/wave_driver.h"
#include "battle/wave_rules.h"
#include "engine/widgets/label.h"
#include "stage/scrolling_script.h"
#include "ui_kit/health_bar.h"
#include "ui_kit/increasing_num.h"
#include "units/heroes/explore_player.h"

namespace quelbrine {

// A forward declaration is enough, since the class is used here only as a reference type.
class GameManager;

// The controller of the scene "Explore": the five-member party walks an endless distance to the right in formation
// behind its leader and fights one day of enemies after another, until the last member falls.
class ExploreScene : public ModeScene, public WaveHost, public PartyField, public Arena {
 public:
  engine::Handle<WaveDriver> waveManager;
  engine::Handle<engine::Object> Charlayer, EnemyLayer, skillGrid;
  engine::Handle<engine::Object> Game_Over, StagePopup, ItemPopup, helpPopup;
  engine::Handle<engine::widgets::Label> playerName, meterNum, Ranktext;
  engine::Handle<ScrollingScript> scrollingScript1, scrollingScript2, scrollingScript3;
  engine::Handle<ui_kit::IncreasingNum> goldNum, rubyNum;
  engine::Handle<ui_kit::HealthBar> BossHealthBar;
  // Spacing between party members, which they read through formationSpacing.
  float xOffset = 100;
  // The start distance picked in the popup, in the steps of the meter, so 12 stands for "120M".
  // stageOK applies it.
  std::int64_t t_stage = 1;

  // The members still in the fight, in party order with the leader in front. Anything that removes
  // one must call makeArrange afterwards, or order, mainChar and mainPlayer go stale.
  std::vector<engine::Handle<ExplorePlayer>> playerList;
  // The front of playerList as of the last makeArrange. It is not cleared when the list runs
  // empty, so test allPlayerDead, not this handle, for a loss.
  engine::Handle<ExplorePlayer> mainPlayer;
  // Filled by refreshScene; it stays empty when the table cannot be read, and enemyJoin then makes
  // no enemy.
  EnemyTable enemyInfoList;

  static void describe(engine::ComponentClass<ExploreScene> c);

  void refreshScene();
  void getCharsInfo();
  void makeArrange();
  bool allPlayerDead() const { return playerList.empty(); }
  void AttackClick(engine::Object* sender);
  void robyBtnClick(engine::Object* sender);
  void helpClick(engine::Object* sender);
  void InfoClick(engine::Object* sender);
  void sliderNoiify(engine::Object* sender);
  void stageOK(engine::Object* sender);
  // The default lets WaveClear call this directly, without a button as sender.
  void nextBtnClick(engine::Object* sender = nullptr);
  void updateRank();
  void changeBG();
  void gameOver() override;

  // The frame.
  void playerUpdate() override;
  std::string pauseText() const override { return "탐험을 종료 하시겠습니까?"; }
  float heroSkeletonSpeed() const override;
  bool pausesInBackground() const override;

  // The battlefield.
  float playSpeed() const override { return ModeScene::playSpeed; }
  float attackBuff() const override { return 1; }
  // No single enemy is singled out here or in targetOf; the members get the whole list from
  // enemiesOfDay.
  Foe* currentEnemy() override { return nullptr; }
  Combatant* hero() override { return mainPlayer.get(); }
  bool heroDown() override { return allPlayerDead(); }
  bool gameOverShown() override { return false; }
  ui_kit::HealthBar* bossHealthBar() override { return BossHealthBar.get(); }
  // From the centre, for 0.5 s of plain time, beside any shake still running.
  void vibrateScene(double strengthRate) override;
  // Empty because a fall is handled by the overload below, which is told which member fell.
  void heroFallen() override {}
  const UserData& progress() override;
  const TreasureList& treasures() override;
  const Table<TreasureExcel>& treasureRows() override;
  void countKill() override;
  void showItemPopup() override;
  void dropGold(std::int64_t amount, engine::Object& from) override;
  void creditKill(const std::string& charidx) override;
  void enemyGone(engine::Object& enemy) override;

  // The day driver's host.
  std::int64_t waveNumber() const override;
  engine::Handle<engine::Object> enemyJoin(std::int32_t id, std::int32_t bossType) override;
  double entryX(std::int32_t bossType) override;
  void summon(engine::Object& enemy, double x) override;
  bool battleLost() const override { return allPlayerDead(); }
  void waveWon() override;
  void WaveClear() override;
  void effectSound(const std::string& clip) override { playSound(clip); }

  // The party's field.
  ExplorePlayer* leader() override { return mainPlayer.get(); }
  double formationSpacing() const override { return xOffset; }
  std::vector<Foe*> enemiesOfDay() override;
  void memberFell(ExplorePlayer& member) override;

  // The arena, for the members' hit points and the end of their fall.
  bool autoBattle() const override { return true; }
  float fieldWidth() const override { return mapSizeX; }
  Combatant* targetOf(const BossPlayer&) override { return nullptr; }
  bool targetReleased() override { return true; }
  void heroFallen(BossPlayer& member) override;

 protected:
  void onStart() override;

 private:
  static GameManager& core();
  void AddCharTeam(const TeamData& slot);
  // Null when no living member is left.
  Combatant* memberNear(double enemyX);
  void showMeter();
  void leave();
};

}  // namespace quelbrine
