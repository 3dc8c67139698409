/*
 * Formats seconds as clock text: 90,061 reads 01:01:01:01 with days and 25:01:01 without.
 */
#include "screens/meta/countdown_text.h"

#include <fmt/format.h>

#include <algorithm>

namespace quelbrine::meta {

namespace {
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86'400;
}  // namespace

std::string daysClock(std::int64_t seconds) {
  // Negative remainders would print minus signs inside the clock, so they are raised to 0 first.
  seconds = std::max<std::int64_t>(seconds, 0);
  return fmt::format("{:02}:{:02}:{:02}:{:02}", seconds / kDay, seconds % kDay / kHour, seconds % kHour / kMinute,
                     seconds % kMinute);
}

std::string hoursClock(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  // Two digits are the least, not the most: 100 hours print as 100:00:00.
  return fmt::format("{:02}:{:02}:{:02}", seconds / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

}  // namespace quelbrine::meta
