#pragma once

#include <cstdint>
#include <string>

namespace quelbrine::meta {

inline constexpr std::int32_t kCheckInDays = 15;
inline constexpr std::int32_t kMaxLvlChar = 20;

// Heroes summoned in total up to which level i of the day-15 hero is given: T(i), for i from 1 to 39.
std::int64_t checkInThreshold(std::int32_t level);
// The day-15 level for so many summoned heroes: the first level whose threshold holds them, at most 20.
std::int32_t checkInLevel(std::int64_t chardraw);
// The key of the day-15 hero: level + 9, heroes "10" to "29".
std::string checkInHero(std::int64_t chardraw);

}  // namespace quelbrine::meta
