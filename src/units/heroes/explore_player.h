#pragma once

#include <vector>

#include "units/heroes/raid_hero.h"

namespace quelbrine {

class ExplorePlayer;

// What a member of the exploration party asks of its scene.
class PartyField {
 public:
  virtual ~PartyField() = default;
  virtual ExplorePlayer* leader() = 0;
  virtual double formationSpacing() const = 0;  // `xOffset`
  // The enemies of the day in the driver's order, shown or still waiting.
  virtual std::vector<Foe*> enemiesOfDay() = 0;
  // A member has just fallen: it leaves the party and the others close up behind a new leader.
  virtual void memberFell(ExplorePlayer& member) = 0;
};

// The explore hero with its own hit points and sound, in the member's roles.
inline constexpr SideRole kExploreRole{.projectileLooksCritical = false,
                                       .lockedSkillAtStart = false,
                                       .marksOwnHero = false,
                                       .criticalFont = 34,
                                       .skillFromGround = false};

// A member of the five-member exploration party: it wears its own slot's gear, keeps its place behind the leader,
// chooses its own target among the day's enemies, strikes every enemy in reach and in front, and its skill strikes
// the area its animation names.
class ExplorePlayer : public BossPlayer {
 public:
  PartyField* party = nullptr;
  int order = 0;

  ExplorePlayer() {
    traits = kExploreHero;
    role = kExploreRole;
  }

  // The slot's gear on the player's records, the bare move speed of the hero's row.
  void build(const HeroRecords& records, const TeamData& member, const std::string& heroKey, const CharData& upgrades);

  void playerUpdate() override;
  void AttackClick() override;
  // Refills the hit points only: a cleared day.
  void InitPlayer(float seconds = 0) override;

  static void describe(engine::ComponentClass<ExplorePlayer> c) { BossPlayer::describe(c); }

 protected:
  void DoAction() override;
  void HandleEvent(const engine::skeleton::Event& event) override;
  void fall() override;

 private:
  Foe* FindNearEnemy();
  bool reaches(Foe& enemy, double reach) const;
  void strikeInReach(double reach, bool withSound, bool criticalSound);
  void skillArea(double front, double back);
  void partyShot(const std::string& eventName);

  engine::Handle<engine::Object> nearEnemy_;
};

}  // namespace quelbrine
