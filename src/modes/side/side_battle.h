#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui_kit/toggle_btn.h"
#include "ui_kit/touch_areas.h"
#include "units/combat/battlefield.h"
#include "units/heroes/raid_hero.h"

namespace quelbrine {

class GameManager;

// What the raid and the duel scene share: the battle layers, the speed that never changes, the auto toggle,
// the hold pads, the ready countdown, the shake, the red flash, the Back key and the pause dialog.
class SideBattle : public engine::Component, public Battlefield, public Arena {
 public:
  static constexpr float kPlaySpeed = 1.2F;
  static constexpr double kSceneFade = 0.1;

  engine::Handle<engine::Object> GameChild, Charlayer, ArrowLayer, DamageLayer, EnemyLayer, camera, ripple;
  engine::Handle<engine::widgets::Sprite> RedEffect;
  engine::Handle<engine::widgets::Label> ReadyCount;
  engine::Handle<engine::Object> AttackBtn;
  engine::Handle<ui_kit::TouchPanel> left, right;
  engine::Handle<ui_kit::ToggleBtn> autoToggleBtn;
  engine::Handle<engine::Object> Game_Over;
  float mapWidth = 1480;
  int autoOn = 0;

  template <class T>
  static void describeFrame(engine::ComponentClass<T> c) {
    c.field("GameChild", &T::GameChild).field("Charlayer", &T::Charlayer).field("ArrowLayer", &T::ArrowLayer);
    c.field("DamageLayer", &T::DamageLayer).field("EnemyLayer", &T::EnemyLayer).field("camera", &T::camera);
    c.field("ripple", &T::ripple).field("RedEffect", &T::RedEffect).field("ReadyCount", &T::ReadyCount);
    c.field("AttackBtn", &T::AttackBtn).field("left", &T::left).field("right", &T::right);
    c.field("autoToggleBtn", &T::autoToggleBtn).field("Game_Over", &T::Game_Over);
  }

  // The battlefield.
  float playSpeed() const override { return kPlaySpeed; }
  float attackBuff() const override { return 1; }
  Foe* currentEnemy() override { return nullptr; }
  bool gameOverShown() override { return false; }
  engine::Object& gameChild() override { return *GameChild; }
  engine::Object& arrowLayer() override { return *ArrowLayer; }
  engine::Object& damageLayer() override { return *DamageLayer; }
  void vibrateScene(double strengthRate) override;
  void flashRed() override;
  void heroFallen() override {}
  const UserData& progress() override;
  const TreasureList& treasures() override;
  const Table<TreasureExcel>& treasureRows() override;
  void countKill() override {}
  void showItemPopup() override {}
  void dropGold(std::int64_t, engine::Object&) override {}
  void creditKill(const std::string&) override {}
  std::unique_ptr<engine::Object> instantiate(std::string_view templatePath) override;
  void playSound(std::string_view clip, double delay = 0) override;
  std::string translate(std::string_view korean) override;
  bool korean() override;

  // The arena.
  bool autoBattle() const override { return autoOn != 0; }
  float mapSizeX() const override { return mapWidth; }

  void AutoClick(engine::Object* sender);
  void robyBtnClick(engine::Object* sender);
  void Game_End(engine::Object* sender);
  void pauseClick(engine::Object* sender);

 protected:
  static GameManager& core();
  void onFrame() override;

  // The width of the field from the window, the auto state from the preferences, and the buttons laid out.
  void openFrame();
  virtual void refreshAutoBtns();
  virtual std::string_view pauseText() const = 0;
  virtual float pauseSpeed() const = 0;
  bool resultShown() const { return Game_Over && Game_Over->activeSelf(); }

  // "Sounds/voice_ready" and the template's text, "GO" 2 s later, then 0.2 s later the fight begins.
  void readyCountdown(std::function<void()> go, std::function<void()> fight);
  // The hold pads or the arrow keys; left wins.
  bool leftHeld();
  bool rightHeld();
  // The name label of a hero or fighter, on its own path.
  static void showName(engine::widgets::Label* label, std::string_view name);
  // A skill button entry shows its hero's portrait.
  static void showPortrait(engine::Object& entry, const std::string& heroKey);
  void leaveFor(std::string_view scene);
};

}  // namespace quelbrine
