/*
 * Builds another player's view from the backend's JSON texts, keeping what the game's tables know
 * and clamping the numbers. The order matters: gear is filtered before the worn keys are checked
 * against it, and heroes are filtered before the shown hero's record is ensured.
 */
#include "core/other_player.h"

#include <algorithm>

#include "core/progression.h"

namespace quelbrine {

namespace {

constexpr std::int32_t kTopGearRank = 18;

template <typename Record>
Record parsed(const backend::DataMap& data, std::string_view key) {
  const auto found = data.find(std::string(key));
  if (found == data.end()) return Record{};
  return fromJson<Record>(found->second.value).value_or(Record{});
}

std::int32_t held(std::int32_t value, std::int32_t low, std::int32_t high) { return std::clamp(value, low, high); }

CharData checkedHero(CharData hero) {
  // The upgrade levels share one range, so a list of member pointers clamps them in one loop;
  // promotions have their own limit below.
  for (std::int32_t CharData::*level :
       {&CharData::hp, &CharData::atk, &CharData::def, &CharData::crt, &CharData::crtpwr, &CharData::skillpwr,
        &CharData::pierce, &CharData::avoid, &CharData::aspd, &CharData::mspd})
    hero.*level = held(hero.*level, 0, CharacterPopup::MaxLevel);
  hero.l = held(hero.l, 0, kMaxPromotion);
  hero.kill = std::max(hero.kill, 0);
  hero.have = std::max(hero.have, 0);
  return hero;
}

void checkWorn(std::string& key, const InvenList& gear) {
  if (!gear.contains(key)) key.clear();
}

}  // namespace

OtherPlayer readOtherPlayer(const backend::DataMap& data, const Tables& tables) {
  OtherPlayer other;
  other.lobbyData = parsed<LobbyData>(data, "lobbyData");
  other.userData = parsed<UserData>(data, "userData");

  for (const auto& [key, hero] : parsed<CharList>(data, "charList"))
    if (tables.CharExcels.contains(key)) other.charList.emplace(key, checkedHero(hero));

  for (auto [key, item] : parsed<InvenList>(data, "invenList")) {
    const auto grade = gearGrade(key);
    if (!tables.EquipmentExcels.contains(key) || !grade) continue;
    item.f = key;
    item.rank = grade->rank;
    item.l = held(item.l, 0, CharacterPopup::MaxLevel);
    item.have = std::max(item.have, 0);
    // gearGrade accepts numbers beyond the real grades, so the rank is bounded here: class 6,
    // sub-grade 3 gives 5 × 3 + 3 = 18 and stays, class 7, sub-grade 1 gives 19 and is dropped.
    if (item.rank >= 1 && item.rank <= kTopGearRank) other.invenList.emplace(key, item);
  }
  for (std::string* worn : {&other.userData.wkey, &other.userData.skey, &other.userData.hkey, &other.userData.akey})
    checkWorn(*worn, other.invenList);

  for (const auto& [key, treasure] : parsed<TreasureList>(data, "treasureList")) {
    const auto row = tables.TreasureExcels.find(key);
    if (row == tables.TreasureExcels.end()) continue;
    // The upper limit comes from the treasure's own row and must not be negative, since std::clamp
    // needs low ≤ high.
    other.treasureList.emplace(key,
                               TreasureData{.lv = held(treasure.lv, 0, row->second.max), .h = std::max(treasure.h, 0)});
  }

  if (tables.CharExcels.contains(other.userData.hero)) {
    other.hero = other.userData.hero;
    // try_emplace leaves an existing record alone and adds a default one otherwise, so the shown
    // hero has a record.
    other.charList.try_emplace(other.userData.hero, CharData{});
  }
  return other;
}

}  // namespace quelbrine
