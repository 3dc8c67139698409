/*
 * Turns another player's saved texts into a record this game can use. It parses up to four JSON
 * texts, drops heroes, gear and treasures that the tables do not list, and brings levels and
 * counts into range. A text that fails to parse, or a chosen hero the tables do not know, yields
 * no record at all.
 */
#include "modes/side/other_player.h"

#include <algorithm>

#include "core/progression.h"

namespace quelbrine {
namespace {

// The highest level any gear item reaches through the gear screen's upgrades.
constexpr std::int32_t kMaxGearLevel = CharacterPopup::MaxLevel;

template <class Record>
bool readInto(const std::map<std::string, std::string>& texts, const char* key, Record& into) {
  const auto text = texts.find(key);
  // A missing text is no failure: the target keeps its defaults. Only a text that is present but
  // cannot be parsed returns false.
  if (text == texts.end()) return true;
  auto parsed = fromJson<Record>(text->second);
  if (!parsed) return false;
  into = std::move(*parsed);
  return true;
}

std::int32_t capped(std::int32_t value, std::int32_t top) { return std::clamp(value, 0, top); }

void capUpgrades(CharData& d) {
  for (std::int32_t* level :
       {&d.hp, &d.atk, &d.def, &d.crt, &d.crtpwr, &d.skillpwr, &d.pierce, &d.avoid, &d.aspd, &d.mspd})
    *level = capped(*level, CharacterPopup::MaxLevel);
  d.l = capped(d.l, kMaxPromotion);
  // These two counts get a lower bound only, unlike the levels above.
  d.have = std::max(d.have, 0);
  d.kill = std::max(d.kill, 0);
}

// Worn gear that this game does not know is no gear; an item's skin is its own key, whatever the record claims.
void keepKnownGear(OtherPlayer& p, const Tables& tables) {
  InvenList known;
  // Each entry is a copy, because it is corrected before it goes into the new list.
  for (auto [key, item] : p.inventory) {
    if (tables.EquipmentExcels.find(key) == tables.EquipmentExcels.end()) continue;
    item.f = key;
    item.l = capped(item.l, kMaxGearLevel);
    item.rank = capped(item.rank, static_cast<std::int32_t>(kGradeCount));
    known.emplace(key, item);
  }
  p.inventory = std::move(known);
  // Comes after the filtering, so a slot that names a dropped or never listed item is emptied too.
  for (std::string* worn : {&p.user.wkey, &p.user.skey, &p.user.hkey, &p.user.akey})
    if (p.inventory.find(*worn) == p.inventory.end()) worn->clear();
}

void capTreasures(TreasureList& treasures, const Tables& tables) {
  TreasureList known;
  for (auto [key, treasure] : treasures) {
    const auto row = tables.TreasureExcels.find(key);
    if (row == tables.TreasureExcels.end()) continue;
    // The cap comes from the treasure's own row: level 50 with a max of 20 becomes 20.
    treasure.lv = capped(treasure.lv, row->second.max);
    known.emplace(key, treasure);
  }
  treasures = std::move(known);
}

}  // namespace

CharData OtherPlayer::hero() const {
  const auto found = heroes.find(user.hero);
  // The chosen hero is checked against the tables, not against this list, so it may be absent here
  // and then counts as a hero with default data.
  return found == heroes.end() ? CharData{} : found->second;
}

std::optional<OtherPlayer> readOtherPlayer(const std::map<std::string, std::string>& texts, const Tables& tables) {
  OtherPlayer p;
  if (!readInto(texts, "userData", p.user) || !readInto(texts, "charList", p.heroes) ||
      !readInto(texts, "invenList", p.inventory) || !readInto(texts, "treasureList", p.treasures))
    return std::nullopt;
  if (tables.CharExcels.find(p.user.hero) == tables.CharExcels.end()) return std::nullopt;
  CharList heroes;
  for (auto [key, data] : p.heroes) {
    if (tables.CharExcels.find(key) == tables.CharExcels.end()) continue;
    capUpgrades(data);
    heroes.emplace(key, data);
  }
  p.heroes = std::move(heroes);
  keepKnownGear(p, tables);
  capTreasures(p.treasures, tables);
  return p;
}

}  // namespace quelbrine
