#pragma once

#include <cstdint>
#include <string>

#include "battle/camera_follow.h"
#include "battle/scene_battlefield.h"
#include "battle/wave_rules.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "ui_kit/bone_ani_done.h"
#include "ui_kit/cooling_btn.h"
#include "ui_kit/health_bar.h"
#include "units/enemies/enemy.h"
#include "units/heroes/player.h"

namespace quelbrine {

class GameScene;

// The scene "Game" as its fighters see it, beside its controller: the one hero, built from the chosen hero's
// records and dressed in its gear; the stage driver's enemies and bosses, with the wind that brings them, the
// boss's bar and its warning; the camera on the hero; and the road of a main-stage kill.
class StageBattlefield : public engine::Component, public SceneBattlefield {
 public:
  engine::Handle<engine::Object> Charlayer;
  engine::Handle<ui_kit::CoolingBtn> skillBtn;
  engine::Handle<ui_kit::HealthBar> BossHealthBar;
  engine::Handle<ui_kit::BoneAniDone> BossWarning;
  engine::Handle<engine::Object> Wind;
  engine::Handle<CameraFollow> cameraFollow;

  static void describe(engine::ComponentClass<StageBattlefield> c);

  // Builds the hero of the player's current hero key and puts the camera on it.
  void getCharsInfo();
  // Builds the enemy `id` from its template with the stage's numbers, stands it at `x` and starts it.
  engine::Handle<engine::Object> enemyJoin(std::int32_t id, bool boss, const StageEnemy& numbers, double x);

  Player* player() const { return hero_.get(); }

  // The battlefield.
  float playSpeed() const override;
  float attackBuff() const override;
  Foe* currentEnemy() override;
  Combatant* hero() override { return hero_.get(); }
  bool heroDown() override;
  bool gameOverShown() override;
  ui_kit::HealthBar* bossHealthBar() override { return BossHealthBar.get(); }
  void heroFallen() override;
  void gameOver() override;
  const UserData& progress() override;
  std::string heroInUse() override;
  const TreasureList& treasures() override;
  const Table<TreasureExcel>& treasureRows() override;
  void countKill() override;
  void showItemPopup() override;
  void dropGold(std::int64_t amount, engine::Object& from) override;
  void creditKill(const std::string& charidx) override;

 protected:
  void onWake() override;
  void onStart() override;

 private:
  void blowWind(bool boss);
  void warnOfBoss();

  GameScene* scene_ = nullptr;
  engine::Handle<Player> hero_;
};

}  // namespace quelbrine
