#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/tables.h"
#include "engine/scene/object.h"
#include "ui_kit/health_bar.h"
#include "units/combat/combatant.h"

namespace quelbrine {

// The ground line of the heroes and enemies of every mode, in the battle layers' shared frame.
constexpr double kGroundY = -160;

// What a fighter asks of the scene it fights in. The battle layers (heroes, enemies, projectiles, numbers)
// share one frame, so their local positions compare directly.
class Battlefield {
 public:
  virtual ~Battlefield() = default;

  // Every battle duration is divided by it. 0 while the stage is held; timers then wait until it runs again.
  virtual float playSpeed() const = 0;
  virtual float attackBuff() const = 0;  // multiplies a hero's power at the moment of the hit
  virtual Foe* currentEnemy() = 0;       // none between enemies
  virtual Combatant* hero() = 0;
  virtual bool heroDown() = 0;  // no hero, or a fallen one
  virtual bool gameOverShown() = 0;

  virtual engine::Object& gameChild() = 0;    // the battle root: aim points become world points through it
  virtual engine::Object& arrowLayer() = 0;   // where projectiles fly
  virtual engine::Object& damageLayer() = 0;  // holds the pool of "damageNum" labels
  // The scene's shared bar of a boss (bossType 2); a scene without one gives its bosses a bar of their own.
  virtual ui_kit::HealthBar* bossHealthBar() { return nullptr; }

  virtual void vibrateScene(double strengthRate) = 0;
  virtual void flashRed() = 0;    // the hero was hit
  virtual void heroFallen() = 0;  // the hero's death animation ended (the boss countdown stops)
  virtual void gameOver() = 0;    // half a beat later: the stage is lost

  // The road of a kill, in this order: the stage counts it (and may raise the stage), then the boss drop is
  // rolled on the raised stage, the coin drops, and the hero is credited.
  virtual const UserData& progress() = 0;
  // The key of the hero in use, whose number a kill's gold adds: the stored one, unless the scene fights as
  // another hero because no table holds it.
  virtual std::string heroInUse() { return progress().hero; }
  virtual const TreasureList& treasures() = 0;  // the player's, which weaken enemies as they spawn
  virtual const Table<TreasureExcel>& treasureRows() = 0;
  virtual void countKill() = 0;
  virtual void showItemPopup() = 0;
  virtual void dropGold(std::int64_t amount, engine::Object& from) = 0;
  virtual void creditKill(const std::string& charidx) = 0;
  // An enemy's death animation ended; it is hidden and destroyed next.
  virtual void enemyGone(engine::Object& enemy) { (void)enemy; }

  // A new object from a template ("Prefabs/range/arrow5"), standing on its own until it is adopted.
  virtual std::unique_ptr<engine::Object> instantiate(std::string_view templatePath) = 0;

  // The first use of a control takes the tip beside it down for good (the plain preference, as "skilltip").
  virtual void tipSeen(std::string_view /*preference*/, engine::Object* /*control*/) {}

  // What the core offers to a fighter.
  virtual void playSound(std::string_view clip, double delay = 0) = 0;
  virtual std::string translate(std::string_view korean) = 0;
  virtual bool korean() = 0;
};

// `seconds` at the battle's speed. A held battle has no finite duration: callers wait for it to run again.
inline double battleSeconds(double seconds, float playSpeed) { return seconds / playSpeed; }

}  // namespace quelbrine
