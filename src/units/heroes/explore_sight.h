#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace quelbrine {

// A fighter as a target search sees it.
struct Spot {
  double x = 0;
  bool active = true, dead = false;
};

// Where the follower of `order` (1 and up) keeps behind the leader.
double formationPlace(double leaderX, std::size_t order, double xOffset);

// A member's target: the enemy nearest the left end (the smallest x) among those active, alive and within 1480;
// on equal x the earlier.
std::optional<std::size_t> memberTarget(double memberX, std::span<const Spot> enemies);

}  // namespace quelbrine
