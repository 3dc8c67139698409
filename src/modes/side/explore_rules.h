#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/records.h"

namespace quelbrine {

// A member as the party order sees it.
struct PartyRank {
  float range = 0;
  double atk = 0;
};

// The party order: shortest reach first, then the stronger attack; full ties keep their order. The first leads.
std::vector<std::size_t> partyOrder(std::span<const PartyRank> members);

// Where the follower of `order` (1 and up) keeps behind the leader.
double formationPlace(double leaderX, std::size_t order, double xOffset);

// A fighter as a target search sees it.
struct Spot {
  double x = 0;
  bool active = true, dead = false;
};

// A member's target: the enemy nearest the left end (the smallest x) among those active, alive and within 1480;
// on equal x the earlier.
std::optional<std::size_t> memberTarget(double memberX, std::span<const Spot> enemies);

// An enemy's or the raid boss's target: the first living fighter within 60 in x, else the nearest living one,
// the earlier on a tie.
std::optional<std::size_t> enemyTarget(double enemyX, std::span<const Spot> fighters);

// The start distance that the popup's slider at `value` (0..1) shows and applies: at least step 1.
std::int64_t startDistance(float value, std::int64_t maxmeter);

// A drop roll below 2 % is a treasure, unless the treasure bag is empty: then it is a card.
inline constexpr double kTreasureDropShare = 0.02;
bool dropIsTreasure(double roll, bool bagHoldsOne);

}  // namespace quelbrine
