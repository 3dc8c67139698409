#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "screens/heroes/summon_rules.h"

namespace quelbrine {

// The exploration party is five slots; the hub's popup fills them and the explore scene builds them.
inline constexpr std::size_t kPartySize = 5;

// The field of a slot that the gear tab `gearSort` (an index of the summon's `kGearTypes`) fills; none for a tab
// outside 0..3.
std::string* slotGear(TeamData& slot, int gearSort);

bool charisMember(const std::vector<TeamData>& team, std::string_view heroKey);
bool teamhasGear(const std::vector<TeamData>& team, std::string_view gearKey);

// A slot counts as filled only when it names a hero the player owns: a hero sold or merged away since it was
// chosen leaves its slot empty.
bool slotFilled(const TeamData& slot, const CharList& owned);

// The member list shows the heroes from the highest number down; the hub's record map takes that order.
void orderHeroesDescending(CharList& heroes);

// The heroes the slot may take: every owned hero in the map's order that no slot holds yet.
std::vector<std::string> memberCandidates(const CharList& heroes, const std::vector<TeamData>& team);

// The gear of the tab that no member wears, highest rank first (equal ranks in the map's order).
std::vector<std::string> gearCandidates(const InvenList& inventory, const std::vector<TeamData>& team, int gearSort);

// Choosing a member clears the slot's gear.
void chooseMember(std::vector<TeamData>& team, std::size_t slot, std::string_view heroKey);
void chooseGear(std::vector<TeamData>& team, std::size_t slot, int gearSort, std::int32_t rank);
void clearGear(std::vector<TeamData>& team, std::size_t slot);

// The first slot that keeps the party from setting out; none when all five are filled.
std::optional<std::size_t> firstEmptySlot(const std::vector<TeamData>& team, const CharList& owned);

// The player's record with the slot's four gear keys worn: what a member's build and combat power read.
UserData wearingSlotGear(const UserData& user, const TeamData& slot);

// "탱커", "딜러", ... for jobs 0..4; empty for any other job (the label keeps its text).
std::string_view jobWord(std::int32_t job);
std::string_view jobLine(std::int32_t job);

}  // namespace quelbrine
