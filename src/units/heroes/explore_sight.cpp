/*
 * Plain arithmetic on x positions: where a follower stands, and which enemy a member picks.
 */
#include "units/heroes/explore_sight.h"

#include <cmath>

namespace quelbrine {
namespace {

constexpr double kFollowerGap = 36;
constexpr double kSightRange = 1480;

}  // namespace

double formationPlace(double leaderX, std::size_t order, double xOffset) {
  // `order` must be at least 1, because 0 - 1 wraps; with xOffset 50, order 3 stands 36 + 100
  // behind.
  return leaderX - kFollowerGap - xOffset * static_cast<double>(order - 1);
}

std::optional<std::size_t> memberTarget(double memberX, std::span<const Spot> enemies) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    const Spot& e = enemies[i];
    if (!e.active || e.dead || std::abs(memberX - e.x) >= kSightRange) continue;
    if (!best || e.x < enemies[*best].x) best = i;
  }
  return best;
}

}  // namespace quelbrine
