/*
 * Composes a hero's fighting values in a fixed order: a copy of the table row is raised by
 * treasures, multiplied by upgrades and promotion, then raised by worn gear, and last the reach is
 * scaled. The records are only read. One table of member pointers describes the gear slots, and
 * both the full build and the skin-only lookup walk it, so they agree on what is worn.
 */
#include "units/heroes/hero_stats.h"

#include <array>
#include <initializer_list>

namespace quelbrine {
namespace {

// value + value × lv × v × 0.01 for each owned treasure; level 0 and unowned keys change nothing.
void raiseByTreasure(double& value, const char* key, const HeroRecords& records) {
  const auto owned = records.treasures.find(key);
  const auto row = records.tables.TreasureExcels.find(key);
  if (owned == records.treasures.end() || row == records.tables.TreasureExcels.end()) return;
  // A value of 100 at level 10 with table value 2 becomes 100 + 100 × 10 × 2 × 0.01 = 120.
  value = value + value * owned->second.lv * row->second.value * 0.01;
}

void raiseByTreasure(float& value, const char* key, const HeroRecords& records) {
  double widened = value;
  raiseByTreasure(widened, key, records);
  value = static_cast<float>(widened);
}

// The upgrade factor is single precision; it multiplies the value in the value's own precision.
float upgrade(std::int32_t level, float rate = 1) { return 1 + rate * kPercentUpPercent * static_cast<float>(level); }

struct GearSlot {
  const std::string UserData::*key;
  std::string HeroSkins::*skin;
  std::initializer_list<double HeroStats::*> raised;
};

const std::array<GearSlot, 4> kGearSlots{{
    {&UserData::wkey, &HeroSkins::weapon, {&HeroStats::atk, &HeroStats::crtpwr, &HeroStats::skillpwr}},
    {&UserData::akey, &HeroSkins::armor, {&HeroStats::MaxHealth}},
    {&UserData::skey, &HeroSkins::shield, {&HeroStats::def}},
    {&UserData::hkey, &HeroSkins::helmet, {&HeroStats::avoid}},
}};

// The pointer leads into the inventory itself, so it must not be kept across a change to the
// inventory.
const EquipmentData* worn(const std::string& key, const InvenList& inventory) {
  if (key.empty()) return nullptr;
  const auto item = inventory.find(key);
  return item == inventory.end() ? nullptr : &item->second;
}

}  // namespace

HeroStats buildHeroStats(const HeroRecords& records, const std::string& heroKey, const CharData& d, HeroBuild build,
                         const HeroTraits& traits) {
  // A copy, so that the treasures raise this build and not the shared table; at() throws on an
  // unknown key.
  CharExcel row = records.tables.CharExcels.at(heroKey);
  raiseByTreasure(row.hp, "1", records);
  raiseByTreasure(row.atk, "2", records);
  raiseByTreasure(row.def, "3", records);
  raiseByTreasure(row.avoid, "4", records);
  raiseByTreasure(row.crt, "5", records);
  raiseByTreasure(row.crtpwr, "6", records);
  raiseByTreasure(row.pierce, "7", records);
  raiseByTreasure(row.aspd, "8", records);
  raiseByTreasure(row.skillspd, "9", records);
  raiseByTreasure(row.skillpwr, "10", records);

  // Promotion 0 multiplies by 1 and promotion 2 by 3, for the three attack powers only.
  const double promotion = d.l + 1.0;
  HeroStats s;
  s.MaxHealth = row.hp * upgrade(d.hp);
  s.atk = row.atk * upgrade(d.atk) * promotion;
  s.def = row.def * upgrade(d.def);
  s.avoid = row.avoid * upgrade(d.avoid);
  s.crt = row.crt * upgrade(d.crt);
  s.crtpwr = row.crtpwr * upgrade(d.crtpwr) * promotion;
  s.pierce = row.pierce * upgrade(d.pierce);
  // Attack and move speed grow at half rate: level 10 gives 1.2 here, where the other upgrades
  // give 1.4.
  s.aspd = row.aspd * upgrade(d.aspd, 0.5f);
  s.skillspd = row.skillspd;
  s.skillpwr = row.skillpwr * upgrade(d.skillpwr) * promotion;
  s.origin_mspd = row.mspd * upgrade(d.mspd, 0.5f);
  s.range = row.range;
  s.job = row.job;
  s.boy = row.boy;

  for (const GearSlot& slot : kGearSlots) {
    const EquipmentData* item = worn(records.user.*slot.key, records.inventory);
    if (!item) continue;
    const auto gear = records.tables.EquipmentExcels.find(records.user.*slot.key);
    // Gear without a table row raises nothing but still shows its skin.
    const double stat = gear == records.tables.EquipmentExcels.end() ? 0 : gear->second.stat;
    // Gear level 5 gives 1.2, so atk 100 with stat 0.5 becomes 100 + 100 × 0.5 × 1.2 = 160.
    const float level = 1 + kPercentUpPercent * static_cast<float>(item->l);
    // value + value × stat × level, multiplied left to right as the rule reads.
    for (double HeroStats::*value : slot.raised) s.*value = s.*value + s.*value * stat * level;
    s.skins.*slot.skin = item->f.value_or(records.user.*slot.key);
    // The weapon's bonus comes before the scale below: a melee reach of 100 becomes 150, then 120
    // at scale 0.8.
    if (slot.key == &UserData::wkey && !s.ranged()) s.range *= 1.5f;
  }

  if (s.ranged())
    s.range *= build == HeroBuild::First ? traits.rangedReach : traits.rangedRebuildReach;
  else if (traits.meleeReachByScale)
    s.range = static_cast<float>(s.range * traits.scale);
  return s;
}

std::vector<std::pair<std::string, std::string>> skinAttachments(const HeroSkins& skins, std::int32_t job,
                                                                 bool hideHelmet) {
  std::vector<std::pair<std::string, std::string>> slots{
      {"weapon", job >= 2 ? "range_weapon" : skins.weapon},
      {"helmet", hideHelmet ? "helmet_0_0" : skins.helmet},
      {"armor", skins.armor},
      {"shield", skins.shield},
  };
  // The body parts have no gear slot of their own and follow the armor, as in
  // "left_arm_armor_0_0".
  for (const char* body :
       {"left_shoulder", "right_shoulder", "left_arm", "right_arm", "left_foot", "right_foot", "left_leg", "right_leg"})
    slots.emplace_back(body, std::string(body) + "_" + skins.armor);
  return slots;
}

HeroSkins wornSkins(const UserData& user, const InvenList& inventory) {
  HeroSkins skins;
  for (const GearSlot& slot : kGearSlots)
    if (const EquipmentData* item = worn(user.*slot.key, inventory))
      skins.*slot.skin = item->f.value_or(user.*slot.key);
  return skins;
}

}  // namespace quelbrine
