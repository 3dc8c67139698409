/*
 * Works out the hub's daily counts, entry prices and raid list length from the arguments alone,
 * without saving anything.
 */
#include "stage/hub/hub_rules.h"

#include <algorithm>

#include "core/saturating.h"
#include "core/tolvic_utils.h"

namespace quelbrine {

namespace {
constexpr float kEntryPriceGrowth = 80;
constexpr std::int64_t kRaidListShortest = 10, kRaidListLongest = 22, kRaidListLockedShown = 3;
}  // namespace

bool restartDayCount(std::int32_t& day, std::int32_t& count, std::int32_t today) {
  if (day == today) return false;
  day = today;
  count = 0;
  return true;
}

std::int32_t extraEntryPrice(std::int32_t bought, std::int32_t base) {
  const double price = TolvicUtils::PercentValue(kEntryPriceGrowth, bought) * base;
  // Compared as a double first, since converting one beyond the range of int32 is undefined.
  return price >= INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(price);
}

std::int32_t raidListLength(std::int64_t maxboss) {
  // No bosses give 10 levels, 12 give 15, and from 19 on it stays 22.
  const std::int64_t shown =
      std::clamp(saturatingAdd<std::int64_t>(maxboss, kRaidListLockedShown), kRaidListShortest, kRaidListLongest);
  return static_cast<std::int32_t>(shown);
}

}  // namespace quelbrine
