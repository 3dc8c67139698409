/*
 * Turns a draw into owned items. grantSummon looks up the kind's row in kTraits, draws a grade or
 * a treasure for each item, writes it into the matching record map of the GameManager, then raises
 * the draw counter and the quests. bestOwned belongs before it: its result goes in by reference
 * and moves up as better items come, so one summon is judged against its own earlier items too.
 * The records change in place, and no save is requested here.
 */
#include "screens/heroes/summon_grants.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "core/game_manager.h"
#include "core/progression.h"
#include "core/saturating.h"
#include "screens/heroes/screen_parts.h"

namespace quelbrine {

namespace {

// Grades below this are not flagged as a new best. With a best of 1, a drawn 2 is not flagged and
// leaves the best at 1, while a drawn 3 is flagged.
constexpr std::int32_t kNewBestFrom = 3;

// traitsOf uses the enum's value as the index, so the rows must stay in the order of SummonKind.
const std::array<SummonTraits, 5> kTraits{{
    {SummonKind::heroes,
     "charList",
     "hero",
     false,
     &UserData::chardraw,
     {"7", "12"},
     12,
     "{0}등급 탐험가 {1} 소환하였습니다."},
    {SummonKind::gear,
     "invenList",
     "",
     false,
     &UserData::geardraw,
     {"8", "13"},
     10,
     "{0}등급 장비 {1} 소환하였습니다."},
    {SummonKind::houses,
     "houseList",
     "house",
     true,
     &UserData::housedraw,
     {"", ""},
     12,
     "{0}등급 집 {1} 소환하였습니다."},
    {SummonKind::towers,
     "towerList",
     "tower",
     false,
     &UserData::towerdraw,
     {"", ""},
     12,
     "{0}등급 타워 {1} 소환하였습니다."},
    {SummonKind::treasures, "treasureList", "treasure_", false, &UserData::treasuredraw, {"9", "14"}, 0, ""},
}};

// Reads the number a key starts with. A key without one, or with one too large, leaves the 0 set
// above: "12" gives 12, "armor" gives 0.
std::int64_t number(std::string_view key) {
  std::int64_t value = 0;
  std::from_chars(key.data(), key.data() + key.size(), value);
  return value;
}

// The map in ascending order of its keys' numbers, so that its last entry is the best one owned.
template <typename Map>
std::int32_t sortedBest(Map& records) {
  if (records.empty()) return 1;
  std::vector<std::pair<std::string, typename Map::mapped_type>> sorted(records.begin(), records.end());
  // Compared as text, "10" would come before "9" and the last entry would not be the best.
  std::ranges::stable_sort(sorted, {}, [](const auto& entry) { return number(entry.first); });
  records = Map(sorted.begin(), sorted.end());
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(number(sorted.back().first), 1, kGradeCount));
}

// One more copy of `key`, or a new record; true when it is new.
template <typename Map, typename Make>
bool addCopy(Map& records, const std::string& key, Make make) {
  if (auto found = records.find(key); found != records.end()) {
    found.value().have = saturatingAdd(found->second.have, 1);
    return false;
  }
  // `make` runs only for a missing key, and its record is stored as it is: gear comes with a
  // `have` of 1 already, so nothing is added here.
  records.emplace(key, make());
  return true;
}

std::string titleOf(GameManager& core, SummonKind kind, const std::string& key) {
  // A key missing from the table gives an empty title instead of failing.
  const auto title = [&key](const auto& table) {
    const auto found = table.find(key);
    return found == table.end() ? std::string() : found->second.title;
  };
  switch (kind) {
    case SummonKind::heroes:
      return title(core.tables.CharExcels);
    case SummonKind::gear:
      return title(core.tables.EquipmentExcels);
    case SummonKind::houses:
      return title(core.tables.HouseExcels);
    case SummonKind::towers:
      return title(core.tables.TowerExcels);
    case SummonKind::treasures:
      return title(core.tables.TreasureExcels);
  }
  return {};
}

}  // namespace

const SummonTraits& traitsOf(SummonKind kind) { return kTraits[static_cast<std::size_t>(kind)]; }

// For heroes, houses and towers this also rewrites the core's map in sorted order, so iterators
// into it do not survive the call. Gear is only read, and treasures keep the defaults because they
// have no grade.
BestOwned bestOwned(GameManager& core, SummonKind kind) {
  BestOwned best;
  switch (kind) {
    case SummonKind::heroes:
      best.grade = sortedBest(core.charList);
      break;
    case SummonKind::houses:
      best.grade = sortedBest(core.houseList);
      break;
    case SummonKind::towers:
      best.grade = sortedBest(core.towerList);
      break;
    case SummonKind::gear:
      // The type and rank come from `f`, or from the map key when `f` is unset. Items whose key
      // gives no grade, or whose type is not in kGearTypes, are passed over.
      for (const auto& [key, item] : core.invenList)
        if (const auto grade = gearGrade(item.f.value_or(key))) {
          const auto type = std::ranges::find(kGearTypes, grade->type);
          if (type != kGearTypes.end()) {
            std::int32_t& owned = best.gear[static_cast<std::size_t>(type - kGearTypes.begin())];
            owned = std::max(owned, grade->rank);
          }
        }
      break;
    case SummonKind::treasures:
      break;
  }
  return best;
}

std::vector<SummonedItem> grantSummon(GameManager& core, SummonKind kind, int count, BestOwned& best,
                                      const std::function<int()>& nextGrade,
                                      const std::function<int(int)>& randomIndex) {
  const SummonTraits& traits = traitsOf(kind);
  std::vector<SummonedItem> items;
  for (int i = 0; i < count; ++i) {
    SummonedItem item;
    bool added = false;
    if (kind == SummonKind::treasures) {
      const auto key = getTrasureDraw(core.tables.TreasureExcels, core.treasureList, randomIndex);
      // The owned list is read afresh for each item, so the bag reflects what this summon has
      // already granted. An empty bag leaves the loop before the counter and the quests are
      // raised.
      if (!key) break;
      item.key = *key;
      if (auto held = core.treasureList.find(item.key); held != core.treasureList.end())
        held.value().h = saturatingAdd(held->second.h, 1);
      else
        core.treasureList.emplace(item.key, TreasureData{});
    } else if (kind == SummonKind::gear) {
      // The grade is drawn before the type; swapping the two calls would give other items from the
      // same random sequence.
      item.grade = withinTable(kind, nextGrade());
      const auto type = static_cast<std::size_t>(randomIndex(static_cast<int>(kGearTypes.size())));
      item.key = gearKey(kGearTypes[type], item.grade);
      item.newBest = item.grade > best.gear[type] && item.grade >= kNewBestFrom;
      // Raising the best at once keeps a repeat from being flagged again: from a best of 3, ranks
      // 5, 5 and 6 give true, false and true.
      if (item.newBest) best.gear[type] = item.grade;
      added = addCopy(core.invenList, item.key,
                      [&] { return EquipmentData{.f = item.key, .have = 1, .rank = item.grade, .l = 0}; });
    } else {
      item.grade = withinTable(kind, nextGrade());
      item.key = std::to_string(item.grade);
      item.newBest = item.grade > best.grade && item.grade >= kNewBestFrom;
      if (item.newBest) best.grade = item.grade;
      if (kind == SummonKind::heroes) added = addCopy(core.charList, item.key, [] { return CharData{}; });
      if (kind == SummonKind::houses) added = addCopy(core.houseList, item.key, [] { return HouseData{}; });
      if (kind == SummonKind::towers) added = addCopy(core.towerList, item.key, [] { return TowerData{}; });
    }
    item.sprite = std::string(traits.spritePrefix) + item.key;
    core.userData.*traits.counter = saturatingAdd(core.userData.*traits.counter, 1);
    for (std::string_view quest : traits.quests)
      if (!quest.empty()) {
        // The index operator creates the quest's record when there is none yet, so the first item
        // counts too.
        QuestData& counted = core.questList[std::string(quest)];
        counted.num = saturatingAdd(counted.num, 1);
      }
    // `added` stays false for treasures and for further copies, so only a first record can be told
    // in the chat. Gear of rank 10 qualifies, a hero of grade 11 does not.
    if (added && traits.chatFrom > 0 && item.grade >= traits.chatFrom)
      core.sendChat(fmt::format(fmt::runtime(core.getString(traits.chatText)), gradeLetter(item.grade),
                                core.getString(titleOf(core, kind, item.key))));
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace quelbrine
