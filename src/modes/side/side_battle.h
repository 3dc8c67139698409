#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "battle/mode_scene.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "units/heroes/raid_hero.h"

namespace quelbrine {

class GameManager;

// What the raid and the duel scene add to the mode frame: the layers of their heroes and enemies, the ready
// countdown and the result popup.
class SideBattle : public ModeScene, public Arena {
 public:
  engine::Handle<engine::Object> Charlayer, EnemyLayer;
  engine::Handle<engine::widgets::Label> ReadyCount;
  engine::Handle<engine::Object> Game_Over;

  template <class T>
  static void describeSide(engine::ComponentClass<T> c) {
    ModeScene::describe(c);
    c.field("Charlayer", &T::Charlayer).field("EnemyLayer", &T::EnemyLayer).field("ReadyCount", &T::ReadyCount);
    c.field("Game_Over", &T::Game_Over);
    c.message("robyBtnClick", &T::robyBtnClick);
  }

  // The battlefield.
  float playSpeed() const override { return ModeScene::playSpeed; }
  float attackBuff() const override { return 1; }
  Foe* currentEnemy() override { return nullptr; }
  bool gameOverShown() override { return false; }
  void heroFallen() override {}
  const UserData& progress() override;
  const TreasureList& treasures() override;
  const Table<TreasureExcel>& treasureRows() override;
  void countKill() override {}
  void showItemPopup() override {}
  void dropGold(std::int64_t, engine::Object&) override {}
  void creditKill(const std::string&) override {}

  // The arena.
  bool autoBattle() const override { return autoOn != 0; }
  float fieldWidth() const override { return mapSizeX; }

  void robyBtnClick(engine::Object* sender);
  void Game_End(engine::Object* sender);

 protected:
  static GameManager& core();
  bool resultShown() const { return Game_Over && Game_Over->activeSelf(); }
  bool pausesInBackground() const override { return !resultShown(); }

  // "Sounds/voice_ready" and the template's text, "GO" 2 s later, then 0.2 s later the fight begins.
  void readyCountdown(std::function<void()> go, std::function<void()> fight);
  static void showName(engine::widgets::Label* label, std::string_view name);
  void setLabel(std::string_view path, const std::string& text);
};

// A skill entry of a side scene shows its hero's portrait on its button and behind it.
void showPortrait(engine::Object& entry, const std::string& heroKey);

}  // namespace quelbrine
