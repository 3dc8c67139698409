#pragma once

#include <cstdint>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

// Treasure "23" raises the gold of coins, of the idle reward and of the shop's gold offers.
inline constexpr const char* kGoldTreasure = "23";

// gold + value × (gold × lv) × 0.01 for the owned gold treasure, widened so that a large reward never wraps
// negative, then held at the 32-bit range the counters use.
std::int32_t withGoldTreasure(std::int64_t gold, const TreasureList& owned, const Table<TreasureExcel>& rows);

// What one coin pays: the enemy's base gold times the gold buff (1 or 3), then the gold treasure.
std::int32_t coinGold(std::int64_t baseGold, float goldBuff, const TreasureList& owned,
                      const Table<TreasureExcel>& rows);

// Gold credited to the record without wrapping and never below 0.
void creditGold(UserData& user, std::int64_t amount);

}  // namespace quelbrine
