#pragma once

#include <cstdint>

#include "core/records.h"

namespace quelbrine {

// The extra duel and raid entries bought with rubies on one day (the day of the month of the server time,
// meta::dayOfMonth): the count starts afresh on another day of the month. True when it did, and the record must be
// saved.
bool restartDayCount(std::int32_t& day, std::int32_t& count, std::int32_t today);

// The price of the next extra entry after `bought` today: 80 % more for each one, from `base` rubies.
inline constexpr std::int32_t kDuelEntryBase = 5;
inline constexpr std::int32_t kRaidEntryBase = 8;
inline constexpr std::int32_t kDuelEntriesADay = 10;
std::int32_t extraEntryPrice(std::int32_t bought, std::int32_t base);

// The raid list shows levels 1 to this, the first `maxboss` of them open.
std::int32_t raidListLength(std::int64_t maxboss);
// The boss a raid level shows in its cell.
inline constexpr std::int32_t kRaidPreviewFirstEnemy = 100;

// The lucky bag: a number of rubies from 5,000 to 7,000, then a lock of 30 days.
inline constexpr std::int32_t kLuckyBagLeast = 5000, kLuckyBagMost = 7000;
inline constexpr std::int64_t kLuckyBagLockSeconds = 2'592'000;

}  // namespace quelbrine
