#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/client.h"
#include "core/other_player.h"
#include "modes/side/raid_rules.h"
#include "modes/side/side_battle.h"
#include "ui_kit/health_bar.h"
#include "units/enemies/boss_enemy.h"

namespace quelbrine {

// The controller of the scene "Boss": the player's hero and up to five friends' heroes against the boss of the
// level the hub chose, before the raid's clock of 30 s runs out.
class BossScene : public SideBattle {
 public:
  engine::Handle<engine::Object> skillGrid;
  engine::Handle<ui_kit::HealthBar> BossHealthBar, TimerHP;
  engine::Handle<engine::widgets::Label> Title;

  bool game_over = false;
  bool loose = false;
  std::int32_t tcount = kRaidTimeout;
  std::int32_t reward = 0;
  std::int64_t BossPlayNum = 0;
  std::size_t order = 0;
  engine::Handle<BossEnemy> mainBoss;
  engine::Handle<BossPlayer> mainPlayer;

  static void describe(engine::ComponentClass<BossScene> c);

  void getCharInfo(const std::string& key);
  void getOtherUserData();
  void BossStart();
  void playerUpdate() override;
  void AttackClick(engine::Object* sender);
  void ReTryClick(engine::Object* sender);
  void gameOver() override;
  void checkAliveEnemy();
  bool allPlayerDead() const;

  // The battlefield. The boss chooses its target among all the heroes (`heroNear`).
  Combatant* hero() override { return mainPlayer.get(); }
  Combatant* heroNear(double bossX);
  std::vector<Combatant*> everyHero();  // a melee blow or a charge of the boss tests each for reach
  bool heroDown() override { return allPlayerDead(); }
  const TreasureList& treasures() override { return noTreasures_; }
  ui_kit::HealthBar* bossHealthBar() override { return BossHealthBar.get(); }
  // The boss's fall has ended: the raid may be won.
  void enemyGone(engine::Object&) override { checkAliveEnemy(); }

  // The arena.
  Combatant* targetOf(const BossPlayer&) override { return mainBoss.get(); }
  bool targetReleased() override { return mainBoss && mainBoss->spawndone; }
  void heroFallen(BossPlayer& hero) override;

 protected:
  void onStart() override;
  std::string pauseText() const override { return "레이드를 종료 하시겠습니까?"; }
  float heroSkeletonSpeed() const override;

 private:
  void startRaidTimer();
  void startWatchdog();
  void onFriend(const backend::Outcome<backend::DataMap>& data, const backend::Friend& who);
  BossPlayer& makeHero(const std::string& key, bool own);
  bool getBossInfo();
  void layOutSkills();
  void payRetry();

  backend::AnswerOwner answers_;
  std::optional<RaidLoading> loading_;
  int watchdog_ = RaidLoading::kWatchdogSteps;
  bool retrying_ = false;  // a retry is being paid: further presses pay nothing
  bool refunded_ = false;
  TreasureList noTreasures_;
};

}  // namespace quelbrine
