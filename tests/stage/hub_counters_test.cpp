// The hub's counting rules: day-bound counters, entry prices, the raid list, the duel-season reward, the ticket
// countdown and the stage slider; the videos count by the shop's rules.
#include <gtest/gtest.h>

#include "backend/clock.h"
#include "screens/meta/shop_rules.h"
#include "stage/hub/hub_rules.h"
#include "stage/hub/hub_state.h"
#include "stage/hub/stage_choice.h"

namespace quelbrine {
namespace {

// Checks the hub's counting rules as plain functions, without starting the game: times, counts and
// ranks go in, and the results are compared with values worked out by hand. Most cases sit at the
// edge of a rule, where a comparison or a rounding off by one would show.
TEST(HubDays, TheDayOfTheMonthOfTheServerTime) {
  // 2026-01-07 12:00 and 2026-02-07 00:00 UTC, both on the 7th; 2026-01-31 23:59:59 on the 31st.
  EXPECT_EQ(meta::dayOfMonth(backend::fromUnixSeconds(1'767'787'200)), 7);
  EXPECT_EQ(meta::dayOfMonth(backend::fromUnixSeconds(1'770'422'400)), 7);
  // The last second of January: one second more would already be the 1st.
  EXPECT_EQ(meta::dayOfMonth(backend::fromUnixSeconds(1'769'903'999)), 31);
}

TEST(HubDays, ACountStartsAfreshOnAnotherDayOfTheMonthOnly) {
  std::int32_t day = 7, count = 4;
  // Only the day's number is compared, so the month makes no difference; the result tells whether
  // the count was restarted.
  EXPECT_FALSE(restartDayCount(day, count, 7)) << "the same day of the next month keeps the count";
  EXPECT_EQ(count, 4);
  EXPECT_TRUE(restartDayCount(day, count, 8));
  EXPECT_EQ(day, 8);
  EXPECT_EQ(count, 0);
}

TEST(HubEntries, EachExtraEntryCostsEightyPercentMore) {
  EXPECT_EQ(extraEntryPrice(0, kDuelEntryBase), 5);
  EXPECT_EQ(extraEntryPrice(1, kDuelEntryBase), 9);   // 1.8 × 5
  // 16.2 is cut to 16, and two lines below 14.4 is cut to 14: prices are never rounded up.
  EXPECT_EQ(extraEntryPrice(2, kDuelEntryBase), 16);  // 3.24 × 5, truncated
  EXPECT_EQ(extraEntryPrice(0, kRaidEntryBase), 8);
  EXPECT_EQ(extraEntryPrice(1, kRaidEntryBase), 14);  // 1.8 × 8, truncated
  EXPECT_EQ(extraEntryPrice(1'000'000, kRaidEntryBase), INT32_MAX) << "a huge price is held, never wrapped";
}

TEST(HubRaidList, TenToTwentyTwoCells) {
  // The cases follow maxboss + 3, held between 10 and 22: 7 gives 10, 8 gives 11 and 19 gives 22.
  // The largest value checks that the addition does not overflow.
  const std::pair<std::int64_t, std::int32_t> cases[] = {{0, 10},  {1, 10},  {7, 10},        {8, 11},
                                                         {19, 22}, {30, 22}, {INT64_MAX, 22}};
  for (auto [maxboss, cells] : cases) EXPECT_EQ(raidListLength(maxboss), cells) << maxboss;
}

TEST(HubDuelSeason, TheRewardByLastSeasonsRank) {
  // Each step is tested on both sides, such as 10 and 11. Rank 0 and negative ranks mean no place
  // and pay nothing.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 0},    {-3, 0},   {1, 3000}, {2, 2000}, {3, 1000}, {4, 500},  {10, 500},  {11, 300},
      {20, 300}, {21, 100}, {50, 100}, {51, 50},  {100, 50}, {101, 10}, {1000, 10}, {1001, 0}};
  for (auto [rank, rubies] : cases) EXPECT_EQ(HubState::getpvpRewards(rank), rubies) << rank;
}

TEST(HubTickets, TheCountdownShowsWholeHoursBeyondADay) {
  EXPECT_EQ(countdownText(3724), "01:02:04");
  // 86,400 + 3,599 seconds: the hours run on to 24 instead of turning over into a day.
  EXPECT_EQ(countdownText(89'999), "24:59:59");
  EXPECT_EQ(countdownText(0), "00:00:00");
}

TEST(HubStageChoice, TheSliderPicksFromOneToTheBest) {
  EXPECT_EQ(stageOnSlider(0.5, 7), 3);
  // 0.1 × 7 = 0.7 is cut to 0 and then raised to 1, the lowest stage there is; 0.5 × 7 = 3.5 gives
  // 3.
  EXPECT_EQ(stageOnSlider(0.1, 7), 1);
  EXPECT_EQ(stageOnSlider(0, 7), 1);
  EXPECT_EQ(stageOnSlider(1, 7), 7);
  EXPECT_EQ(stageOnSlider(1, 1), 1);
}

}  // namespace
}  // namespace quelbrine
