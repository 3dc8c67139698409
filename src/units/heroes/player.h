#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/skeleton/skeleton_animation.h"
#include "ui_kit/cooling_btn.h"
#include "ui_kit/health_bar.h"
#include "units/combat/battle_hero.h"
#include "units/combat/battlefield.h"
#include "units/combat/combatant.h"
#include "units/heroes/hero_stats.h"

namespace quelbrine {

// The hero of the main stage and the pattern of the hero family: it walks to the current enemy, attacks on
// its cool-down, lets its skeleton's events land the blows, and takes the enemies' hits.
class Player : public BattleHero, public Combatant {
 public:
  // Set by the scene before setChar().
  Battlefield* gameScene = nullptr;
  bool mainChar = false;
  engine::Vec2 StartPos{0, 0};
  HeroTraits traits = kStageHero;
  engine::Handle<ui_kit::CoolingBtn> SkillBtn;
  engine::Handle<ui_kit::HealthBar> healthBar;

  HeroStats stats;
  std::string charidx;
  double curHealth = 0;
  bool canAttack = true;
  bool critical = false;
  int attackMotion = 0;
  float attackcooltime = 0, mspd = 0, headendYpos = 0, collidersize = 0, sumofsize = 0, fevervalue = 1;
  int runtoStart = 0, walktoStart = 0;

  void setChar(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades);
  void refreshChar(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades);
  // Puts on the skins of the gear worn now, after a screen changed it.
  void redress(const UserData& user, const InvenList& inventory);

  void playerUpdate() override;
  virtual void updateTimeBuf();
  void feverMode(bool on);
  void clearAttack();
  virtual void SizeCheck();
  void SkillClick(engine::Object* button);
  void SkillDone(engine::Object* button);
  void OnAttacked(double damage, double pierce);
  void InitPlayer(float seconds = 0) override;
  void revive() override;
  engine::Object* feverAura() const { return object().child("fever"); }
  // The skill button shows the portrait "profile{key}_icon".
  void showPortrait(const std::string& heroKey);

  engine::skeleton::SkeletonAnimation* skeletonHero() const { return skeletonHero_.get(); }
  std::string animationName() const;
  bool playing(std::string_view part) const;  // the current animation's name holds `part`

  // As the enemies see it.
  engine::Object& body() override { return object(); }
  bool fallen() const override { return dead; }
  double contactRadius() const override { return collidersize; }
  double headHeight() const override { return headendYpos; }
  void takeHit(const Hit& hit) override { OnAttacked(hit.damage, hit.pierce); }

  static void describe(engine::ComponentClass<Player> c) {
    c.message("playerUpdate", &Player::playerUpdate)
        .message("updateTimeBuf", &Player::updateTimeBuf)
        .message("clearAttack", &Player::clearAttack)
        .message("SizeCheck", &Player::SizeCheck)
        .message("SkillClick", &Player::SkillClick)
        .message("SkillDone", &Player::SkillDone)
        .message("OnContactEnter", &Player::OnContactEnter);
  }

 protected:
  // What the mode variants do differently.
  virtual void DoAction();
  virtual void AttackClick();
  virtual void HandleEvent(const engine::skeleton::Event& event);
  virtual void AttackEnemysInRange(bool withSound);
  virtual void AttackNearEnemys();
  virtual void AniCompleteEvent(const engine::skeleton::TrackEntry& entry);
  virtual void OnContactEnter(engine::Object* other);
  virtual void PlayerDie();
  void SetAnimation(const std::string& name, bool loop);
  // The next of the three blows: its swing effect plays at `pace`; the body's animation to play is returned.
  std::string meleeSwing(double pace);
  void setAniDirection(bool right);
  void setHp(double hp);
  void addHp(double change);
  void rangeShot(const std::string& eventName);
  Hit blow(double power, bool stagger, bool crit) const;
  // A fire hero's skill burns, an ice hero's freezes, any other's strikes.
  void skillStrike(Foe& enemy, const Hit& hit) const;
  engine::skeleton::SkeletonAnimation* effectAnimation() const { return effectAnimation_.get(); }
  void VibrateTransform();

  const Tables* tables_ = nullptr;
  engine::Handle<engine::skeleton::SkeletonAnimation> skeletonHero_, effectAnimation_;

 private:
  void setDrawOrder();
  void applySkins();
  void listen();
  double distanceTo(Foe& enemy) const;
  Foe* liveEnemy() const;
  void SkillAttackEnemyInRange();
  void showHealth();
  void showSkillMarker(bool shown);
  void die();
};

}  // namespace quelbrine
