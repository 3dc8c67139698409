#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quelbrine {

// The opponent shown when no other player can be fought: a copy of the player's own hero.
inline constexpr std::string_view kAiRobot = "AI Robot";
// Points a duel win adds to the weekly "pvp" season.
inline constexpr std::int32_t kDuelWinPoints = 5;
// How many players around the player on the "stat" board the opponent is drawn from.
inline constexpr std::int32_t kOpponentPool = 30;

// The position among `playerIds` (the board around the player) of the opponent drawn with `draw` in [0, 1): one
// of the others, uniformly; none when the board holds no one else.
std::optional<std::size_t> chooseOpponent(std::span<const std::string> playerIds, std::string_view self, double draw);

// The "pvp" value to post after a duel, from the player's entry of the current season: the entry plus the
// points; a player not yet on the board enters it with a win's points; a loss off the board posts nothing.
std::optional<std::int64_t> duelScore(std::optional<std::int64_t> entry, std::int32_t points);

}  // namespace quelbrine
