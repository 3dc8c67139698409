#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

// Growth per upgrade level of a hero's values, shared with the hero screen's previews.
constexpr float kPercentUpPercent = 0.04f;

// A stored hero key that no table holds fights as the first hero, and the record keeps its key.
inline constexpr const char* kFallbackHero = kFirstHero;
inline std::string fightingHeroKey(const Tables& tables, const UserData& user) {
  return tables.CharExcels.contains(user.hero) ? user.hero : kFallbackHero;
}

// The skin attachment names of the worn gear; the bare names show no gear.
struct HeroSkins {
  std::string weapon = "weapon_0_0", helmet = "helmet_0_0", armor = "armor_0_0", shield = "shield_0_0";
};

// The fighting values of a hero, composed from its row, upgrades, promotion, treasures and worn gear.
struct HeroStats {
  double MaxHealth = 0, atk = 0, def = 0, avoid = 0, crt = 0, crtpwr = 0, pierce = 0, skillpwr = 0;
  float aspd = 0, skillspd = 0, origin_mspd = 0, range = 0;
  std::int32_t job = 0, boy = 0;
  HeroSkins skins;

  bool ranged() const { return job >= 2; }
};

// A first build and a rebuild end with different reach factors for ranged heroes.
enum class HeroBuild { First, Rebuild };

// What a member of the hero family does differently from the main-stage hero, as numbers.
struct HeroTraits {
  double scale = 1.3;                // skeleton, effect and collider
  float rangedReach = 0.8f;          // a ranged hero's reach after a first build
  float rangedRebuildReach = 0.86f;  // ... and after a rebuild
  bool meleeReachByScale = false;    // a melee hero's reach also takes the skeleton scale
  double hopHeight = 160;            // the critical hop, above the ground line
  double farAimHead = 0.125;         // aim height on the target's head for jobs 4 and above
  bool fever = true;
  bool skillTip = true;  // the main stage's first-use tip and "new" marker beside the skill button
};

constexpr HeroTraits kStageHero{};
constexpr HeroTraits kDefenseHero{.scale = 0.8,
                                  .rangedReach = 1,
                                  .rangedRebuildReach = 1,
                                  .meleeReachByScale = true,
                                  .hopHeight = 100,
                                  .farAimHead = 0,
                                  .fever = false,
                                  .skillTip = false};
constexpr HeroTraits kExploreHero{
    .scale = 1, .rangedReach = 0.75f, .rangedRebuildReach = 0.75f, .hopHeight = 100, .fever = false, .skillTip = false};

// The raid's heroes and the duel's fighters: no fever, melee reach grown with the skeleton, far shots at the feet.
constexpr HeroTraits kRaidHero{.rangedReach = 1,
                               .rangedRebuildReach = 1,
                               .meleeReachByScale = true,
                               .farAimHead = 0,
                               .fever = false,
                               .skillTip = false};

// The records a build reads. The hero key must name a row of the hero table.
struct HeroRecords {
  const Tables& tables;
  const UserData& user;  // whose worn gear counts
  const InvenList& inventory;
  const TreasureList& treasures;
};

HeroStats buildHeroStats(const HeroRecords& records, const std::string& heroKey, const CharData& upgrades,
                         HeroBuild build, const HeroTraits& traits = kStageHero);

// Slot to attachment for the hero's skeleton. `hideHelmet` is the core's own switch, not the build's record.
std::vector<std::pair<std::string, std::string>> skinAttachments(const HeroSkins& skins, std::int32_t job,
                                                                 bool hideHelmet);

// The worn gear's skin names, the bare name for an empty slot or an item the inventory lacks.
HeroSkins wornSkins(const UserData& user, const InvenList& inventory);

}  // namespace quelbrine
