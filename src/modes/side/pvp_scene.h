#pragma once

#include <optional>
#include <string>

#include "backend/client.h"
#include "core/other_player.h"
#include "modes/side/side_battle.h"
#include "ui_kit/cooling_btn.h"
#include "ui_kit/health_bar.h"

namespace quelbrine {

// The controller of the scene "PvP": the player's hero against an automatic copy of another player's, drawn
// from the players around the player on the "stat" board; "AI Robot", a copy of the player's own hero, when no
// one else can be fought.
class PvpScene : public SideBattle {
 public:
  engine::Handle<engine::Object> OtherCharlayer;
  engine::Handle<ui_kit::HealthBar> userHP, otherHP;
  engine::Handle<ui_kit::CoolingBtn> UserSkillBtn, OtherSkillBtn;
  engine::Handle<engine::widgets::Label> UserName, OtherName;

  bool pvpAlreadyStart = false;
  bool game_over = false;
  OtherPlayer opponent;
  engine::Handle<BossPlayer> mainUser, mainOther;

  static constexpr double kWatchdogFirst = 0.5;
  static constexpr double kResultDelay = 0.3;

  static void describe(engine::ComponentClass<PvpScene> c);

  void getOtherPvPData();
  void pvpAiStart();
  void makeOtherChar();
  void PvPStart();
  void getCharsInfo();
  void playerUpdate() override;
  void AttackClick(engine::Object* sender);
  void gameOver() override;
  void setScore(std::int32_t offset);

  // The arena.
  Combatant* hero() override { return mainUser.get(); }
  bool heroDown() override { return !mainUser || mainUser->dead; }
  Combatant* targetOf(const BossPlayer& fighter) override;
  bool targetReleased() override { return true; }
  void heroFallen(BossPlayer& fighter) override;
  ui_kit::HealthBar* healthMirror(const BossPlayer& fighter) override;

 protected:
  void onStart() override;
  std::string pauseText() const override { return "PvP를 종료 하시겠습니까?"; }
  float heroSkeletonSpeed() const override;

 private:
  void startWatchdog();
  void onBoard(const backend::Outcome<backend::Board>& board);
  void onOpponent(const backend::Outcome<backend::DataMap>& data, const std::string& name);
  BossPlayer& makeFighter(engine::Object& layer, const std::string& heroKey, const SideRole& role,
                          ui_kit::CoolingBtn* button, double startX);

  backend::AnswerOwner answers_;
  int watchdog_ = 8;
};

}  // namespace quelbrine
