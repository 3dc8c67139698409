/*
 * Works out gold payouts with the buff and the treasure bonus and adds gold to the player's
 * record, saturating instead of wrapping.
 */
#include "battle/kill_rewards.h"

#include <cmath>

#include "core/saturating.h"

namespace quelbrine {

namespace {
constexpr float kPercent = 0.01F;
}  // namespace

std::int32_t withGoldTreasure(std::int64_t gold, const TreasureList& owned, const Table<TreasureExcel>& rows) {
  auto treasure = owned.find(kGoldTreasure);
  auto row = rows.find(kGoldTreasure);
  if (treasure == owned.end() || row == rows.end()) return saturated<std::int32_t>(gold);
  // With 200 gold, level 5 and a row value of 2, levels is 1000 and the bonus 20, so 220 is paid.
  auto levels = static_cast<float>(static_cast<std::int64_t>(saturated<std::int32_t>(gold)) * treasure->second.lv);
  float bonus = std::trunc(row->second.value * levels * kPercent);
  auto widened = static_cast<double>(bonus);
  // Compared before the cast, because converting a floating value outside the 64-bit range is
  // undefined.
  std::int64_t extra = widened >= 9.0e18    ? std::numeric_limits<std::int64_t>::max()
                       : widened <= -9.0e18 ? std::numeric_limits<std::int64_t>::min()
                                            : static_cast<std::int64_t>(widened);
  return saturated<std::int32_t>(saturatingAdd<std::int64_t>(gold, extra));
}

std::int32_t coinGold(std::int64_t baseGold, float goldBuff, const TreasureList& owned,
                      const Table<TreasureExcel>& rows) {
  // The cast drops any fraction of the buff: 1.5 would pay as 1.
  std::int64_t buffed = saturated<std::int32_t>(baseGold) * static_cast<std::int64_t>(goldBuff);
  return withGoldTreasure(saturated<std::int32_t>(buffed), owned, rows);
}

// A negative amount takes gold away, but the balance stops at 0.
void creditGold(UserData& user, std::int64_t amount) {
  user.gold = saturatingAdd<std::int64_t>(user.gold, amount);
  if (user.gold < 0) user.gold = 0;
}

}  // namespace quelbrine
