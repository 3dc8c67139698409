/*
 * Declares the scene object that joins the defense mode's parts, each of which sees it through its
 * own interface. Enemies ask it for their target and get the house, the hero asks it for foes and
 * the lane, and the wave driver asks it to build enemies and reports the wave's end. Screens
 * opened over the fight change the shared records, then call back to refresh the building, hero or
 * counters. Most of these calls read the records without a check, so onStart must have filled them
 * first.
 */
#pragma once

#include <cstdint>
#include <string>

#include "battle/mode_scene.h"
#include "battle/wave_driver.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite.h"
#include "screens/defense/collection_host.h"
#include "screens/defense/defense_records.h"
#include "screens/heroes/screen_host.h"
#include "screens/meta/meta_host.h"
#include "ui_kit/health_bar.h"
#include "ui_kit/increasing_num.h"
#include "units/heroes/defense_player.h"

namespace quelbrine {

// Declared ahead because the class holds just handles to these two; sources that use their members
// include the full headers.
class House;
class DefenseEnemy;

// The controller of the scene "Defense": the hero guards the house and its tower against endless numbered waves.
// It is the frame's mode scene, the units' battlefield (the enemies' target is the house), the wave driver's host and
// the host of the house and tower screens and of the shop.
class DefenseScene : public ModeScene,
                     public DefenseField,
                     public WaveHost,
                     public CollectionHost,
                     public ScreenHost,
                     public PurseHost {
 public:
  engine::Handle<engine::widgets::Label> playerName, stageNum, Ranktext;
  engine::Handle<engine::Object> Game_Over, StagePopup, ItemPopup, helpPopup;
  engine::Handle<engine::Object> EnemyLayer, Charlayer;
  engine::Handle<engine::skeleton::SkeletonAnimation> bgSkeleton;
  engine::Handle<ui_kit::IncreasingNum> goldNum, rubyNum;
  engine::Handle<ui_kit::HealthBar> BossHealthBar;
  // onStart sets this scene as the driver's host. Its enemyList is what targeting and foes() go
  // through.
  engine::Handle<WaveDriver> waves;
  // Becomes null the moment the house falls, before its death animation ends, so code must test it
  // or call HouseDead before use.
  engine::Handle<House> house;
  // Set by getCharsInfo, so it is empty until the setup has run, and stays so if the setup stopped
  // early.
  engine::Handle<DefensePlayer> mainPlayer;
  // The hero's current target, renewed by FindNearEnemy on each playerUpdate and cleared when the
  // house is down.
  engine::Handle<DefenseEnemy> nearEnemy;
  // Holds pointers to the tables and the player's data, which the screens share; a change made
  // through one is seen by the others.
  DefenseRecords records;
  // Enemy rows by id, loaded in refreshScene; an id missing here produces no enemy.
  EnemyTable enemyInfoList;

  // Last rank received from the board, 1000 until the first answer.
  std::int32_t statRank = 1000;
  // The wave picked in the stage popup; it has no effect until stageOK writes it to the records.
  std::int64_t t_stage = 1;

  static void describe(engine::ComponentClass<DefenseScene> c);

  void refreshScene();
  void getCharsInfo();
  void changeBG();
  void updateRank();
  void FindNearEnemy();
  bool HouseDead() const;

  // Buttons of the scene.
  void AttackClick(engine::Object* sender);
  void helpClick(engine::Object* sender);
  void BtnClick(engine::Object* sender);
  void InfoClick(engine::Object* sender);
  void sliderNoiify(engine::Object* sender);
  void stageOK(engine::Object* sender);
  // The sender defaults to null because WaveClear calls this directly, without a button.
  void nextBtnClick(engine::Object* sender = nullptr);

  void gameOver() override;
  void restartGame();
  void UpdateGold() override;
  void UpdateRuby() override;
  void DropItem(std::int64_t num, engine::Object& enemy);
  void updateKills(const std::string& charidx);
  void showItemPopUP();

  // The frame.
  void playerUpdate() override;
  std::string pauseText() const override { return "디펜스를 종료 하시겠습니까?"; }
  float heroSkeletonSpeed() const override;

  // The units' battlefield.
  float playSpeed() const override { return ModeScene::playSpeed; }
  float attackBuff() const override { return 1; }
  Foe* currentEnemy() override;
  Combatant* hero() override;  // what the enemies walk to and strike: the house
  // Follows the house, in line with hero() above: what the enemies fight is down when the house
  // is.
  bool heroDown() override { return HouseDead(); }
  bool gameOverShown() override { return false; }
  ui_kit::HealthBar* bossHealthBar() override { return BossHealthBar.get(); }
  // Losing the hero does not end the mode here; the loss comes from the house, which calls
  // gameOver.
  void heroFallen() override {}
  // Dereferences the record pointer, so units may ask for it only after onStart.
  const UserData& progress() override { return *records.userData; }
  const TreasureList& treasures() override { return *records.treasureList; }
  const Table<TreasureExcel>& treasureRows() override { return records.tables->TreasureExcels; }
  void countKill() override;
  void showItemPopup() override { showItemPopUP(); }
  void dropGold(std::int64_t amount, engine::Object& from) override { DropItem(amount, from); }
  void creditKill(const std::string& charidx) override { updateKills(charidx); }
  void enemyGone(engine::Object& enemy) override;

  // The hero's field.
  bool autoBattle() const override { return autoOn != 0; }
  // The x that target distances are measured from; 0 when no house stands.
  double houseX() const override;
  double laneWidth() const override { return mapSizeX; }
  std::vector<Foe*> foes() override;
  ui_kit::CoolingBtn* attackButton() override { return AttackBtn.get(); }

  // The wave driver's host.
  std::int64_t waveNumber() const override { return records.userData->wave; }
  engine::Handle<engine::Object> enemyJoin(std::int32_t id, std::int32_t bossType) override;
  double entryX(std::int32_t bossType) override;
  void summon(engine::Object& enemy, double x) override;
  // Gives the driver the same answer as heroDown, so waves and units agree on when the fight is
  // lost.
  bool battleLost() const override { return HouseDead(); }
  void waveWon() override;
  void WaveClear() override;

  // The screens' host.
  const DefenseRecords& collection() const override { return records; }
  void collectionClosed(CollectionKind kind) override;
  void toast(std::string_view korean) override;
  // One override for the waves and the screens.
  void effectSound(const std::string& clip) override { playSound(clip); }

  // The hero, gear, treasure and summon screens' host.
  bool isHub() const override { return false; }
  engine::Component& hostComponent() override { return *this; }
  void showGold() override { UpdateGold(); }
  void showRubyBalance() override { UpdateRuby(); }
  // Displays the figure it is given and leaves the balance alone, whereas showRubyBalance shows
  // the core's actual balance.
  void showRubies(std::int64_t shownRubies) override;
  void askToBuyRubies() override;
  void openShop() override;
  void rebuildHero() override;
  void redressHero() override;
  void rankChanged() override {}
  void questsChanged() override {}

 protected:
  std::vector<engine::Object*> ownCounters() override { return {pillOf(goldNum.get()), pillOf(rubyNum.get())}; }
  void onStart() override;

 private:
  // Returns null when no coin is free; the caller then drops nothing.
  engine::Object* freeCoin() const;
  // Returns the opened screen, or null for an unknown button name, a missing template or a screen
  // that did not open.
  engine::Object* openWithHost(std::string_view button);
};

}  // namespace quelbrine
