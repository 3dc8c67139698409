#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/records.h"
#include "units/heroes/explore_sight.h"

namespace quelbrine {

// A member as the party order sees it.
struct PartyRank {
  float range = 0;
  double atk = 0;
};

// The party order: shortest reach first, then the stronger attack; full ties keep their order. The first leads.
std::vector<std::size_t> partyOrder(std::span<const PartyRank> members);

// An enemy's or the raid boss's target: the first living fighter within 60 in x, else the nearest living one,
// the earlier on a tie.
std::optional<std::size_t> enemyTarget(double enemyX, std::span<const Spot> fighters);

// The start distance that the popup's slider at `value` (0..1) shows and applies: at least step 1.
std::int64_t startDistance(float value, std::int64_t maxmeter);

// A drop roll below 2 % is a treasure, unless the treasure bag is empty: then it is a card.
inline constexpr double kTreasureDropShare = 0.02;
bool dropIsTreasure(double roll, bool bagHoldsOne);

}  // namespace quelbrine
