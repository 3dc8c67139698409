/*
 * Decides, without touching any scene state, the order of a party, whom an enemy goes for, where a
 * run starts and what kind of thing a drop is.
 */
#include "modes/side/explore_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quelbrine {
namespace {

constexpr double kCloseTarget = 60;

}  // namespace

std::vector<std::size_t> partyOrder(std::span<const PartyRank> members) {
  std::vector<std::size_t> order(members.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
    if (members[a].range != members[b].range) return members[a].range < members[b].range;
    return members[a].atk > members[b].atk;
  });
  return order;
}

std::optional<std::size_t> enemyTarget(double enemyX, std::span<const Spot> fighters) {
  std::optional<std::size_t> nearest;
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    const Spot& f = fighters[i];
    if (!f.active || f.dead) continue;
    const double d = std::abs(f.x - enemyX);
    // The scan stops here, so list order beats distance inside 60: of fighters 50 and 10 away, the
    // one 50 away is chosen if it is listed first.
    if (d < kCloseTarget) return i;
    if (!nearest || d < std::abs(fighters[*nearest].x - enemyX)) nearest = i;
  }
  return nearest;
}

std::int64_t startDistance(float value, std::int64_t maxmeter) {
  const double picked = std::trunc(static_cast<double>(std::clamp(value, 0.0F, 1.0F)) * static_cast<double>(maxmeter));
  // Half of a best of 5 is 2.5, cut to 2; anything cut to 1 or 0, such as a best of 0, starts at
  // 1.
  return picked < 2 ? 1 : static_cast<std::int64_t>(picked);
}

bool dropIsTreasure(double roll, bool bagHoldsOne) { return bagHoldsOne && roll < kTreasureDropShare; }

}  // namespace quelbrine
