#pragma once

#include <cstdint>
#include <optional>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

// The hub pays for the time spent away from it: one enemy every 15 s, up to `maxidlehour` hours.
struct IdleReward {
  std::int64_t seconds = 0;  // the time counted, capped
  std::int32_t kills = 0;
  std::int32_t gold = 0;
};

inline constexpr std::int64_t kIdleGraceSeconds = 60;
inline constexpr std::int64_t kSecondsPerIdleKill = 15;

// Nothing for a first start (no quit time) or an absence of a minute or less. A quit time in the future (the
// server clock moved back) counts its distance like a past one.
// Each enemy pays the stage plus the number of the hero in use (`heroKey`).
std::optional<IdleReward> idleReward(const UserData& user, const std::string& heroKey, std::int64_t quittime,
                                     std::int64_t now, const TreasureList& owned, const Table<TreasureExcel>& rows);

// Counts the reward into the records.
void payIdleReward(UserData& user, const IdleReward& reward);

}  // namespace quelbrine
