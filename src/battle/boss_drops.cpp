/*
 * Draws boss loot: one roll picks the kind, another a grade from a window that rises with the
 * player's best grade and is held back by the wave.
 */
#include "battle/boss_drops.h"

namespace quelbrine {

namespace {
constexpr std::int32_t kLowestGrade = 2, kGradeSpread = 4, kBaseBelowHighest = 2, kTopBase = 12;
constexpr std::int32_t kWaveLimitFrom = 3, kCappedFrom = 13;
constexpr std::int64_t kWavesPerGrade = 8;
constexpr float kRaidTicketShare = 0.25F, kHouseShare = 0.5F;
}  // namespace

std::int32_t dropGrade(std::int32_t highestOwned, std::int64_t wave, engine::Random& random) {
  std::int32_t e = highestOwned - kBaseBelowHighest;
  if (e <= 1) e = kLowestGrade;
  // At wave 40 this is 6, so a best grade of 11 gives e = 9, lowered to 6, and the draw is
  // range(2, 7).
  const std::int64_t c = wave / kWavesPerGrade + 1;
  if (e > kWaveLimitFrom && c < e)
    e = c >= kCappedFrom ? kTopBase : static_cast<std::int32_t>(c);
  else if (e >= kCappedFrom)
    e = kTopBase;
  const std::int32_t grade = random.range(e - kGradeSpread, e + 1);
  return grade <= kLowestGrade ? kLowestGrade : grade;
}

BossDrop rollBossDrop(engine::Random& random) {
  if (random.value() < kRaidTicketShare) return BossDrop::RaidTicket;
  // A second draw, so house and tower share what the ticket left.
  return random.value() > kHouseShare ? BossDrop::House : BossDrop::Tower;
}

}  // namespace quelbrine
