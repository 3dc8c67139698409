#pragma once

#include <string_view>

#include "engine/scene/handle.h"
#include "ui_kit/cooling_btn.h"
#include "ui_kit/health_bar.h"
#include "units/heroes/player.h"

namespace quelbrine {

class BossPlayer;

// What a raid or duel hero asks of its scene beyond the battlefield.
class Arena {
 public:
  virtual ~Arena() = default;
  virtual bool autoBattle() const = 0;
  virtual float fieldWidth() const = 0;  // `mapSizeX`
  // The hero's one target: the raid's boss, or the duel's other fighter; none while it is not there.
  virtual Combatant* targetOf(const BossPlayer& hero) = 0;
  // The raid boss waits for "GO"; a duel fighter is always released.
  virtual bool targetReleased() = 0;
  // The hero's "death" has ended: the scene decides whether the fight goes on and when it ends.
  virtual void heroFallen(BossPlayer& hero) = 0;
  // A mirror of the hero's hit points on the scene's own bar, when it has one.
  virtual ui_kit::HealthBar* healthMirror(const BossPlayer&) { return nullptr; }
};

// The differences between the raid hero and the two duel fighters.
struct SideRole {
  std::string_view shotMark = "char_";      // its projectiles' names
  std::string_view hurtBy = "enemy_shoot";  // the projectiles that hurt it
  bool bossProjectile = true;               // a hurting projectile hits with its atk, no pierce ...
  bool projectileLooksCritical = true;      // ... and its number is styled critical
  bool everyJobSwings = false;              // "attack_end" is a melee hit for every job; its close hit ignores reach
  bool usesSkillItself = false;             // presses its own skill button every 0.5 s
  bool lockedSkillAtStart = true;           // the skill button stays disabled for 2 s of battle time
  bool selfHeadAtBuild = false;             // the head height is taken at once, before the skeleton grows
  bool marksOwnHero = true;                 // the own hero wears the marker, a friend's its name
  double closeShot = 180;                   // a target nearer than this is struck instead of shot (the duel: sumofsize)
  int criticalFont = 40;
  bool healthOfMax = false;     // the bars read "hit points/maximum", not the hit points alone
  bool skillFromGround = true;  // a hero in the air lands at once when it uses its skill
};
inline constexpr SideRole kRaidRole{};
inline constexpr SideRole kDuelUserRole{.shotMark = "user_",
                                        .hurtBy = "other_",
                                        .bossProjectile = false,
                                        .lockedSkillAtStart = false,
                                        .closeShot = -1,
                                        .criticalFont = 34,
                                        .healthOfMax = true};
inline constexpr SideRole kDuelOtherRole{.shotMark = "other_",
                                         .hurtBy = "user_",
                                         .bossProjectile = false,
                                         .everyJobSwings = true,
                                         .usesSkillItself = true,
                                         .lockedSkillAtStart = false,
                                         .selfHeadAtBuild = true,
                                         .marksOwnHero = false,
                                         .closeShot = -1,
                                         .criticalFont = 34,
                                         .healthOfMax = true};

// The raid's hero and the pattern of the duel's fighters (`PvpUser` and `PvpOther` are this hero in their
// roles): one target, steered by hand while automatic battle is off, walking to the target and attacking it
// otherwise.
class BossPlayer : public Player {
 public:
  Arena* arena = nullptr;
  SideRole role = kRaidRole;
  float maxX = 25000, minX = -600;
  // Its place in the raid's formation (the scene sets it; the duel keeps the family's rules): how much nearer
  // than the edge of its reach it stops, the ground line of its row, its draw order and its name's rise.
  double insideReach = 0;
  double groundY = kGroundY;
  int drawOrder = 0;
  double nameRise = 0;

  BossPlayer() { traits = kRaidHero; }

  // Builds the hero from its records; the scene has set the fields above.
  void build(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades);

  // The scene's tick: the flags are the player's hold areas or arrow keys (left wins).
  void playerUpdate(bool leftPress, bool rightPress);
  void AttackClick() override;
  void SkillClick(engine::Object* button);
  void AiSkill();
  void SizeCheck() override;
  void InitPlayer(float seconds = 0) override;
  void OnAttacked(double damage, double pierce, bool critical);
  void takeHit(const Hit& hit) override { OnAttacked(hit.damage, hit.pierce, hit.critical); }

  // What a pause dialog gives back to the skeletons when it closes.
  float skeletonSpeed() const { return skeletonSpeedAt(gameScene ? gameScene->playSpeed() : 1); }
  static float skeletonSpeedAt(float playSpeed) { return playSpeed * 1.6F; }

  static void describe(engine::ComponentClass<BossPlayer> c);

 protected:
  void HandleEvent(const engine::skeleton::Event& event) override;
  void PlayerDie() override;
  void OnContactEnter(engine::Object* other) override;

 protected:
  bool dashing();
  // The damage rule's end: the hero falls.
  virtual void fall();
  void hitSound(bool criticalSound);
  void showHealth();
  void critHop();

 private:
  bool steeredByHand() const;
  Combatant* target() const;
  double offsetTo(Combatant& t) const { return object().position().x - t.body().position().x; }
  void approach();
  void strike(Combatant& t);
  void meleeHit(bool withSound);
  void closeHit(double reach);
  void rangeShot(const std::string& eventName);
  void unlockSkill();
};

}  // namespace quelbrine
