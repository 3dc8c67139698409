#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/skeleton/skeleton_animation.h"
#include "units/combat/battlefield.h"
#include "units/combat/combatant.h"
#include "units/enemies/enemy_stats.h"

namespace quelbrine {

// What an enemy of another mode does differently from the main stage's, as numbers and switches.
struct EnemyTraits {
  bool walks = false;              // out of reach, an idle enemy sets off walking
  double walkShare = 0.4;          // of `mspd` a tick of 0.1 s
  bool randomFirstAttack = false;  // the attack timer's first call comes 0.3 to 1 period after it is armed
  bool attacksFacingOnly = false;  // in reach, it strikes only while it faces its target (or stands within 50)
  double hideAfterDeath = 0.5;     // destroyed this long after its death animation
  bool hiddenWhenGone = true;      // ... and hidden at once; else it lies there until then
  bool barAfterFirstHit = false;   // an enemy's own bar shows from its first hit on
  int numberFont = 0, criticalNumberFont = 0;  // the damage numbers' sizes; 0 keeps the shared ones
  bool meleeFirst = false;                     // of several attacks in reach a ranged one only when every one is ranged
  double directShotReach = 80;                 // a target nearer a shot's start than this is not shot at
  bool closeShotChoosesAgain = false;          // ... and is struck directly, or the attack is chosen anew
  bool tickThroughAttacks = false;             // the tick re-arms during attacks and waits out its own moves
  bool waitsForRelease = false;                // summon starts nothing: it rises ("spawn") and acts once released
  bool burnAtGameSpeed = false;  // its flames flicker at the game's speed, a drawn frame every 0.2 / playSpeed s
};
inline constexpr EnemyTraits kStageEnemy{};

// The enemy of the main stage and the pattern of every enemy: it faces the hero, attacks in reach on its own
// interval, takes hits by the damage rule, burns, freezes and dies with a reward.
class Enemy : public engine::Component, public Foe {
 public:
  // Filled by the stage driver before summon().
  Battlefield* gameScene = nullptr;
  EnemyStats stats;
  std::vector<std::string> attack_types;  // "n" melee, "r" ranged, "m" charge, one per attack
  std::vector<std::string> ranges;        // reach texts in table units, same order
  std::int32_t bossType = kRegular;
  int headendYpos = 0;
  EnemyTraits traits = kStageEnemy;
  engine::Handle<ui_kit::HealthBar> healthBar;  // set by summon()

  // Read by others.
  double curHealth = 0;
  double MaxHealth = 0;
  bool spawndone = false;
  bool dead = false;
  int enemyType = 0;
  float collidersize = 0;
  float decreaseRate = 1;
  float origin_aspd = 0;
  int attack_num = 0;
  std::string attackanimation;

  void summon(double xPos);
  void updateTimeBuf();
  void DoAction();
  void EnemyAttack();
  void OnAttacked(const Hit& hit);
  void onIce(const Hit& hit);
  void onFire(const Hit& hit);

  // As the heroes see it.
  engine::Object& body() override { return object(); }
  bool fallen() const override { return dead; }
  double contactRadius() const override { return collidersize; }
  double headHeight() const override { return headendYpos; }
  void takeHit(const Hit& hit) override { OnAttacked(hit); }
  void burn(const Hit& hit) override { onFire(hit); }
  void freeze(const Hit& hit) override { onIce(hit); }

  static void describe(engine::ComponentClass<Enemy> c) {
    c.message("DoAction", &Enemy::DoAction)
        .message("EnemyAttack", &Enemy::EnemyAttack)
        .message("updateTimeBuf", &Enemy::updateTimeBuf)
        .message("OnContactEnter", &Enemy::OnContactEnter);
  }

 protected:
  // The fighter it faces, walks to and strikes, asked afresh at each use: the scene's hero, unless a mode's enemy
  // chooses its own among several.
  virtual Combatant* target() { return gameScene->hero(); }
  // The fighters that a melee blow or a charge tests for reach, each struck when inside it: the target alone,
  // unless a mode's enemy faces several.
  virtual std::vector<Combatant*> strikable();
  virtual void OnContactEnter(engine::Object* other);
  virtual void enemyDie(const std::string& charidx);
  // Where a charge that would end at `x` stops: there, unless a mode keeps it inside its field.
  virtual double chargeEnd(double x) const { return x; }
  // The start of every death, before the report: the enemy stops, falls and drops its effects. Returns the number
  // of the hero in use, which the gold adds to the mode's progress.
  std::int64_t fall();
  engine::Routine coutinueDamage(std::string charidx, engine::Handle<engine::Object> effect, bool ice, int ticks,
                                 double delay, double power);
  engine::Object& effectObject(const char* templateName, const char* name);
  engine::skeleton::SkeletonAnimation* skeleton() const { return skeletonEnemy_.get(); }

 private:
  engine::skeleton::Skeleton* figure() const;
  const engine::skeleton::TrackEntry* playing() const;
  bool playingAttack() const;
  double skeletonScale() const;
  void setHp(double hp);
  void addHp(double change);
  void attachHealthBar();
  void showHealthText();
  void SetAnimation(const std::string& name, bool loop);
  void SetEffectAnimation(const std::string& name);
  void faceHero();
  void armAttacks();
  int chooseAttack(const std::vector<int>& inRange);
  void startCharge(double reach);
  using Aimed = std::pair<engine::Handle<engine::Object>, Combatant*>;
  engine::Routine chargeHit(double seconds, double startX, double endX, std::vector<Aimed> aimedAt);
  std::string_view attackType() const;
  std::string_view reachText() const;
  void meleeHit(std::string_view reachText);
  void rangeShot(const std::string& eventName);
  void HandleEvent(const engine::skeleton::Event& event);
  void AniCompleteEvent(const engine::skeleton::TrackEntry& entry);
  void showAttackDamage(double damage, bool critical);
  void VibrateTransform();
  void strikeHero();
  void strike(Combatant& fighter) const;

  engine::Handle<engine::skeleton::SkeletonAnimation> skeletonEnemy_, skeletonEnemyEffect_;
};

}  // namespace quelbrine
