/*
 * Turns the time between the quit time and now into kills and gold, then books them. idleReward
 * only computes and leaves the records alone; payIdleReward adds its result to the user's
 * counters. Sums and narrowings to 32 bits saturate instead of wrapping.
 */
#include "stage/idle_reward.h"

#include <charconv>
#include <cstdlib>

#include "battle/kill_rewards.h"
#include "core/saturating.h"

namespace quelbrine {

namespace {
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kBuffFactor = 3;

// A key that does not start with a number, or whose number is too large for 32 bits, gives 0:
// from_chars then leaves the value untouched.
std::int32_t heroNumber(const std::string& key) {
  std::int32_t number = 0;
  std::from_chars(key.data(), key.data() + key.size(), number);
  return number;
}
}  // namespace

std::optional<IdleReward> idleReward(const UserData& user, const std::string& heroKey, std::int64_t quittime,
                                     std::int64_t now, const TreasureList& owned, const Table<TreasureExcel>& rows) {
  if (quittime < 1) return std::nullopt;
  std::int64_t elapsed = now >= quittime ? now - quittime : quittime - now;
  if (elapsed <= kIdleGraceSeconds) return std::nullopt;
  IdleReward reward;
  reward.seconds = std::min(elapsed, static_cast<std::int64_t>(user.maxidlehour) * kSecondsPerHour);
  // The division drops a started 15 s: 100 s make 6 kills, and the speed buff then triples them to
  // 18, not 20.
  std::int64_t kills = reward.seconds / kSecondsPerIdleKill * (user.speedbuff >= 1 ? kBuffFactor : 1);
  reward.kills = saturated<std::int32_t>(kills);
  std::int64_t perKill = saturated<std::int32_t>(saturatingAdd<std::int64_t>(user.stage, heroNumber(heroKey)));
  if (user.goldbuff >= 1) perKill = saturated<std::int32_t>(perKill * kBuffFactor);
  // Both factors fit 32 bits, so their product fits 64: held at the counter's range, it never turns negative.
  reward.gold = withGoldTreasure(saturated<std::int32_t>(perKill * reward.kills), owned, rows);
  return reward;
}

void payIdleReward(UserData& user, const IdleReward& reward) {
  user.kills = saturatingAdd<std::int64_t>(user.kills, reward.kills);
  creditGold(user, reward.gold);
}

}  // namespace quelbrine
