#pragma once

#include <cstdint>
#include <string>

#include "backend/clock.h"
#include "core/records.h"
#include "core/tables.h"

namespace quelbrine::meta {

inline constexpr std::int32_t kVideosPerDay = 100;
inline constexpr std::int32_t kVideoRubies = 10;
inline constexpr std::int32_t kArrowsPerBonus = 10;
inline constexpr std::int32_t kArrowBonusRubies = 15000;
inline constexpr std::int32_t kHeroPackageRubies = 1000;

// The gold of one base gold row: the best stage and the hero number, raised by the owned buffs and treasure "23".
std::int64_t goldRowBase(const UserData& user, const TreasureList& treasures, const Table<TreasureExcel>& rows);
// Row "gold2" holds ten times the base, "gold3" a hundred times, any other row the base.
std::int64_t goldRowAmount(std::string_view rowName, std::int64_t base);
// "1,234,567".
std::string groupedDigits(std::int64_t value);

// The hero the hero package offers: one above the highest owned key, from 16, and never above the highest hero
// of the tables, "32"; once that is owned the package adds a copy of it.
std::int32_t heroPackageKey(const CharList& heroes);
inline constexpr std::int32_t kHeroPackageLowest = 16;
inline constexpr std::int32_t kHeroPackageHighest = 32;

// The day of the month of a server time in ticks counted from 1 January of the year 1; the day-bound counters of
// the shop and the hub count by it.
std::int32_t dayOfMonth(backend::Ticks serverTime);

// Counts a watched video on `day` (a day of the month): the count goes on on the same day, else starts at 1.
void countVideo(UserData& user, std::int32_t day);
bool videoLimitReached(const UserData& user, std::int32_t day);

}  // namespace quelbrine::meta
