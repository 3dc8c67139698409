#pragma once

#include <vector>

#include "ui_kit/cooling_btn.h"
#include "units/heroes/player.h"

namespace quelbrine {

// What the defense hero asks of its scene beyond a battlefield, whose `currentEnemy()` is the scene's target and
// whose `heroDown()` tells that the house has fallen.
class DefenseField {
 public:
  virtual ~DefenseField() = default;
  virtual bool autoBattle() const = 0;
  virtual double houseX() const = 0;
  virtual double laneWidth() const = 0;  // the hand-driven hero stays within ±(width / 2 − 20)
  // The wave's enemies in list order, waiting ones too.
  virtual std::vector<Foe*> foes() = 0;
  virtual ui_kit::CoolingBtn* attackButton() = 0;
};

// The hero of the defense mode: the stage hero that fights the scene's target near the house and walks back to the
// house without one, is moved and swung by hand while automatic battle is off, strikes every enemy in reach and in
// front, and is never hit.
class DefensePlayer : public Player {
 public:
  DefenseField* field = nullptr;

  DefensePlayer() { traits = kDefenseHero; }

  void setChar(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades);
  void refreshChar(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades);
  // The refill of every new wave: full hit points; the hero keeps its facing.
  void InitPlayer(float seconds = 0) override;
  void playerUpdate(bool leftPress, bool rightPress);
  void updateTimeBuf() override;
  void Attack() { AttackClick(); }

  static void describe(engine::ComponentClass<DefensePlayer> c) {
    Player::describe(c);
    c.message("updateTimeBuf", &DefensePlayer::updateTimeBuf);
  }

 protected:
  void DoAction() override;
  void AttackClick() override;
  void HandleEvent(const engine::skeleton::Event& event) override;
  void AttackEnemysInRange(bool withSound) override;
  void AttackNearEnemys() override;
  void AniCompleteEvent(const engine::skeleton::TrackEntry& entry) override;
  void OnContactEnter(engine::Object*) override {}

 private:
  void strikeInReach(double reach);
  void skillHit(double front, double back);
  void refuseAttack();
  void moveTo(double x);
  double skeletonScale() const;
  bool facingRight() const;
};

// The area of a skill event "skill_end_<front>_<back>" of a figure at skeleton scale `s`, in local units.
struct SkillArea {
  double front = 0, back = 0;
};
std::optional<SkillArea> skillArea(std::string_view eventName, double s);

}  // namespace quelbrine
