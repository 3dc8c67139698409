/*
 * Plain arithmetic for a duel: it draws an opponent's position from a board and works out the
 * score to post afterwards.
 */
#include "modes/side/duel_rules.h"

#include <algorithm>
#include <vector>

#include "core/saturating.h"

namespace quelbrine {

std::optional<std::size_t> chooseOpponent(std::span<const std::string> playerIds, std::string_view self, double draw) {
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < playerIds.size(); ++i)
    if (playerIds[i] != self) others.push_back(i);
  if (others.empty()) return std::nullopt;
  // With three others, a draw of 0.5 gives 1.5, cut to 1; a draw of 1.0 gives 3, which the next
  // line lowers to 2.
  const auto pick = static_cast<std::size_t>(std::clamp(draw, 0.0, 1.0) * static_cast<double>(others.size()));
  return others[std::min(pick, others.size() - 1)];
}

std::optional<std::int64_t> duelScore(std::optional<std::int64_t> entry, std::int32_t points) {
  if (entry) return saturatingAdd(*entry, points);
  if (points > 0) return points;
  return std::nullopt;
}

}  // namespace quelbrine
