/*
 * Editing rules for the exploration party: which heroes and gear a slot may still take, how a
 * choice is stored and whether the party is complete. All functions are free and work on the
 * caller's `TeamData` list and record maps, so no state is kept here. The candidate lists feed
 * `chooseMember` and `chooseGear`, and `firstEmptySlot` then tells whether a slot is still open. A
 * slot index outside the list is ignored by the functions that write.
 */
#include "modes/side/party_setup.h"

#include <algorithm>
#include <charconv>

#include "core/progression.h"

namespace quelbrine {
namespace {

// Both tables are indexed by the job number, so their entries must stay in the same order.
constexpr std::array<std::string_view, 5> kJobWords{"탱커", "딜러", "마법사", "힐러", "궁수"};
constexpr std::array<std::string_view, 5> kJobLines{"직업 : 탱커", "직업 : 딜러", "직업 : 마법사", "직업 : 힐러",
                                                    "직업 : 궁수"};

// Reads the leading digits only and yields 0 when there are none or the number overflows, so such
// keys sort below every positive one.
std::int64_t keyNumber(std::string_view key) {
  std::int64_t value = 0;
  std::from_chars(key.data(), key.data() + key.size(), value);
  return value;
}

bool validSlot(const std::vector<TeamData>& team, std::size_t slot) { return slot < team.size(); }

}  // namespace

// The case order w, s, h, a must match the order of `kGearTypes`, because `chooseGear` uses the
// same index for both.
std::string* slotGear(TeamData& slot, int gearSort) {
  switch (gearSort) {
    case 0:
      return &slot.wkey;
    case 1:
      return &slot.skey;
    case 2:
      return &slot.hkey;
    case 3:
      return &slot.akey;
    default:
      return nullptr;
  }
}

bool charisMember(const std::vector<TeamData>& team, std::string_view heroKey) {
  return std::ranges::any_of(team, [&](const TeamData& slot) { return slot.member == heroKey; });
}

bool teamhasGear(const std::vector<TeamData>& team, std::string_view gearKey) {
  return std::ranges::any_of(team, [&](const TeamData& slot) {
    return slot.wkey == gearKey || slot.akey == gearKey || slot.hkey == gearKey || slot.skey == gearKey;
  });
}

bool slotFilled(const TeamData& slot, const CharList& owned) {
  return !slot.member.empty() && owned.find(slot.member) != owned.end();
}

// Sorts by number, not by text: keys "2", "10", "9" become "10", "9", "2". The entries are copied
// out first because a map's keys cannot be reordered in place.
void orderHeroesDescending(CharList& heroes) {
  std::vector<std::pair<std::string, CharData>> entries(heroes.begin(), heroes.end());
  std::ranges::stable_sort(entries,
                           [](const auto& a, const auto& b) { return keyNumber(a.first) > keyNumber(b.first); });
  CharList ordered;
  for (auto& [key, data] : entries) ordered.emplace(std::move(key), data);
  heroes = std::move(ordered);
}

std::vector<std::string> memberCandidates(const CharList& heroes, const std::vector<TeamData>& team) {
  std::vector<std::string> keys;
  for (const auto& [key, data] : heroes)
    if (!charisMember(team, key)) keys.push_back(key);
  return keys;
}

std::vector<std::string> gearCandidates(const InvenList& inventory, const std::vector<TeamData>& team, int gearSort) {
  if (gearSort < 0 || gearSort >= static_cast<int>(kGearTypes.size())) return {};
  const std::string_view type = kGearTypes[static_cast<std::size_t>(gearSort)];
  std::vector<std::pair<std::string, std::int32_t>> found;
  for (const auto& [key, item] : inventory) {
    // Type and worn tests use `f` when the item has one, else the map key; the result always lists
    // the map key.
    const std::string& f = item.f ? *item.f : key;
    if (f.find(type) != std::string::npos && !teamhasGear(team, f)) found.emplace_back(key, item.rank);
  }
  std::ranges::stable_sort(found, [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> keys;
  for (auto& [key, rank] : found) keys.push_back(std::move(key));
  return keys;
}

// The whole slot is replaced, which is what empties its four gear keys.
void chooseMember(std::vector<TeamData>& team, std::size_t slot, std::string_view heroKey) {
  if (validSlot(team, slot)) team[slot] = TeamData{.member = std::string(heroKey)};
}

void chooseGear(std::vector<TeamData>& team, std::size_t slot, int gearSort, std::int32_t rank) {
  if (!validSlot(team, slot)) return;
  // A non-null field proves `gearSort` is 0..3, so the index below cannot be negative.
  if (std::string* field = slotGear(team[slot], gearSort))
    *field = gearKey(kGearTypes[static_cast<std::size_t>(gearSort)], rank);
}

void clearGear(std::vector<TeamData>& team, std::size_t slot) {
  if (!validSlot(team, slot)) return;
  TeamData& s = team[slot];
  s.skey.clear();
  s.hkey.clear();
  s.akey.clear();
  s.wkey.clear();
}

// Counts to `kPartySize`, not to the list's length: a list of three filled slots yields 3.
std::optional<std::size_t> firstEmptySlot(const std::vector<TeamData>& team, const CharList& owned) {
  for (std::size_t i = 0; i < kPartySize; ++i)
    if (i >= team.size() || !slotFilled(team[i], owned)) return i;
  return std::nullopt;
}

// Works on a copy. An empty key in the slot also overrides, so the player's own gear never shows
// through.
UserData wearingSlotGear(const UserData& user, const TeamData& slot) {
  UserData worn = user;
  worn.wkey = slot.wkey;
  worn.skey = slot.skey;
  worn.hkey = slot.hkey;
  worn.akey = slot.akey;
  return worn;
}

std::string_view jobWord(std::int32_t job) {
  return job >= 0 && job < static_cast<std::int32_t>(kJobWords.size()) ? kJobWords[static_cast<std::size_t>(job)]
                                                                       : std::string_view{};
}

std::string_view jobLine(std::int32_t job) {
  return job >= 0 && job < static_cast<std::int32_t>(kJobLines.size()) ? kJobLines[static_cast<std::size_t>(job)]
                                                                       : std::string_view{};
}

}  // namespace quelbrine
