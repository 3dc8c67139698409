// The rules behind the quest, check-in and shop screens, with the figures their players are promised.
#include <gtest/gtest.h>

#include <limits>

#include "screens/meta/chat_board.h"
#include "screens/meta/checkin_rules.h"
#include "screens/meta/countdown_text.h"
#include "screens/meta/coupon_rules.h"
#include "screens/meta/quest_board.h"
#include "screens/meta/shop_rules.h"

namespace quelbrine::meta {
namespace {

// Pins the figures of the meta screens by calling their rule functions directly on hand-built rows
// and records, with no game or backend running. Most rules take a table row plus the player's
// record and return a number or text; applyClaim() and countVideo() change the record passed in,
// so the order of calls matters in their tests. linear() builds the quest row that the quest tests
// vary by starting goal, kind of increase, step and cap.
QuestExcel linear(std::int32_t init, std::string increase, std::int32_t add, std::int32_t max) {
  return QuestExcel{.name = "2",
                    .day = 0,
                    .init = init,
                    .increase = std::move(increase),
                    .reward = "r:10",
                    .rplus = 2,
                    .add = add,
                    .max = max};
}

TEST(QuestGoals, LinearStepsCountTheFirstStepAboveTheCapInFull) {
  const QuestExcel capped = linear(100, "a:0", 10, 25);
  // Steps grow by 10 until one passes the cap of 25, and that one counts in full. At num 3 the
  // goal is 100 + 10 + 20 + 30 + 25 = 185, and from there a claim adds 25.
  const std::int64_t expected[] = {100, 110, 130, 185, 210, 235};
  for (std::int32_t num = 0; num < 6; ++num) EXPECT_EQ(shownGoal(capped, {.num = num}), expected[num]) << num;

  // Here the very first step, 30, is above the cap: the goal rises once to 130 and then stays.
  const QuestExcel firstAbove = linear(100, "a:0", 30, 25);
  EXPECT_EQ(shownGoal(firstAbove, {.num = 0}), 100);
  for (std::int32_t num : {1, 2, 7}) EXPECT_EQ(shownGoal(firstAbove, {.num = num}), 130) << num;
}

TEST(QuestGoals, ACompoundGoalBeyondRangeSaturatesAndAnUnknownKindIsAFullBar) {
  const QuestExcel compound = linear(100, "m:1.5", 0, 0);
  EXPECT_EQ(shownGoal(compound, {.num = 0}), 100);
  // 1.5 to the power of a million fits no integer or double, so the goal must be clamped before it
  // is converted.
  EXPECT_EQ(shownGoal(compound, {.num = 1'000'000}), std::numeric_limits<std::int64_t>::max());

  const QuestExcel unknown = linear(100, "z:3", 0, 0);
  EXPECT_EQ(shownGoal(unknown, {.num = 4}), 0);
  // A goal of 0 would make the fill 0 / 0, so it is answered with a full bar instead of a
  // division.
  EXPECT_EQ(questFill(0, 0), 1.0F);
  EXPECT_EQ(questFill(5, 10), 0.5F);
}

TEST(QuestClaims, TimedQuestsStartAgainAndTheDailyVisitCountsForTheWeek) {
  // Quest "5" is the daily visit and "10" the weekly one that counts it: claiming "5" clears its
  // own num, sets done and lifts "10" from 2 to 3.
  QuestList quests{{"5", {.num = 1, .done = 0}}, {"10", {.num = 2, .done = 0}}, {"0", {.num = 3, .done = 0}}};
  const QuestExcel daily{.name = "5", .day = 1, .init = 1, .increase = "a:0", .reward = "r:20"};
  applyClaim("5", daily, quests);
  EXPECT_EQ(quests["5"].num, 0);
  EXPECT_EQ(quests["5"].done, 1);
  EXPECT_EQ(quests["10"].num, 3);
  EXPECT_EQ(questProgress("5", daily, quests["5"], UserData{}), 0) << "a claimed timed quest shows no progress";

  // An untimed quest keeps its num as the number of claims, which sets the next goal and reward.
  // Progress comes from the user data, picked by the key "0" and not by the row's name, which is
  // "2" here.
  const QuestExcel lifetime = linear(10, "a:10", 0, 0);
  applyClaim("0", lifetime, quests);
  EXPECT_EQ(quests["0"].num, 4);
  EXPECT_EQ(questReward(lifetime, quests["0"]), 18) << "10 + 2 for each of four levels";
  EXPECT_EQ(questProgress("0", lifetime, quests["0"], UserData{.maxstage = 37}), 37);
}

TEST(CheckIn, TheDayFifteenHeroFollowsTheHeroesSummoned) {
  const std::int64_t thresholds[] = {300, 690, 1190, 1840, 2690, 3800, 5240, 7120, 9560, 12740, 16860, 21860};
  for (std::int32_t level = 1; level <= 12; ++level) EXPECT_EQ(checkInThreshold(level), thresholds[level - 1]);
  EXPECT_EQ(checkInThreshold(20), 61860);
  EXPECT_EQ(checkInThreshold(39), 156860);
  // The hero's key is the level plus 9: 300 summons are still level 1 and give "10", 301 reach
  // level 2 and give "11". It stops at "29", level 20, although thresholds go on to level 39.
  const std::pair<std::int64_t, std::string> heroes[] = {{0, "10"},     {300, "10"},    {301, "11"},
                                                         {61860, "29"}, {100000, "29"}, {200000, "29"}};
  for (const auto& [summoned, hero] : heroes) EXPECT_EQ(checkInHero(summoned), hero) << summoned;
}

TEST(Countdowns, DaysAndHoursReadAsTheScreensShowThem) {
  EXPECT_EQ(daysClock(5 * 3600 + 30 * 60), "00:05:30:00");
  // A time already past reads as zero, not as a negative clock.
  EXPECT_EQ(daysClock(-3), "00:00:00:00");
  EXPECT_EQ(hoursClock(3600), "01:00:00");
  // Hours do not roll over into days here: 90,000 seconds are 25 hours.
  EXPECT_EQ(hoursClock(90000), "25:00:00");
}

TEST(ShopGold, TheRowsFollowTheStageTheHeroTheBuffsAndTreasure23) {
  const Table<TreasureExcel> rows{{"23", TreasureExcel{.name = "23", .value = 10, .max = 5}}};
  const UserData plain{.hero = "1", .maxstage = 1};
  EXPECT_EQ(goldRowBase(plain, {}, rows), 960);
  EXPECT_EQ(goldRowAmount("gold2", 960), 9600);
  EXPECT_EQ(goldRowAmount("gold3", 960), 96000);
  EXPECT_EQ(goldRowAmount("gold1", 960), 960);
  EXPECT_EQ(groupedDigits(96000), "96,000");
  EXPECT_EQ(groupedDigits(1234567), "1,234,567");

  UserData buffed{.hero = "3", .maxstage = 99};
  buffed.goldbuff = buffed.speedbuff = 1;
  EXPECT_EQ(goldRowBase(buffed, {}, rows), 440640);
  EXPECT_EQ(goldRowBase(plain, {{"23", TreasureData{.lv = 0}}}, rows), 960) << "level 0 adds nothing";
  // The treasure adds its value in percent per level: 2 × 10% of 960 is 192.
  EXPECT_EQ(goldRowBase(plain, {{"23", TreasureData{.lv = 2}}}, rows), 960 + 192);
}

TEST(ShopHeroPackage, OffersOneAboveTheHighestHeroFrom16To32) {
  const auto owning = [](std::initializer_list<const char*> keys) {
    CharList heroes;
    for (const char* key : keys) heroes.emplace(key, CharData{});
    return heroes;
  };
  // The highest hero is 10, and 11 is lifted to the lower bound of 16.
  EXPECT_EQ(heroPackageKey(owning({"1", "10"})), 16);
  // Keys compare as numbers: as text "3" would sort after "20" and the answer would be wrong.
  EXPECT_EQ(heroPackageKey(owning({"20", "3"})), 21);
  EXPECT_EQ(heroPackageKey(owning({"31"})), 32);
  EXPECT_EQ(heroPackageKey(owning({"32"})), 32);
  EXPECT_EQ(heroPackageKey(owning({"39"})), 32);
}

TEST(ShopVideos, OneHundredADayCountedByTheDayOfTheMonth) {
  UserData user{.videoday = 4, .videonum = 99};
  EXPECT_FALSE(videoLimitReached(user, 4));
  countVideo(user, 4);
  EXPECT_TRUE(videoLimitReached(user, 4));
  // The count belongs to the stored day, so another day is free at once, and countVideo() then
  // starts again from 1.
  EXPECT_FALSE(videoLimitReached(user, 5));
  countVideo(user, 5);
  EXPECT_EQ(user.videonum, 1);
  // 1 January 2027, 00:00, in ticks from the year 1.
  constexpr std::int64_t kNewYear2027 = 639'343'584'000'000'000;
  EXPECT_EQ(dayOfMonth(kNewYear2027), 1);
  // One tick before midnight is still 31 December.
  EXPECT_EQ(dayOfMonth(kNewYear2027 - 1), 31);
}

TEST(Coupons, TitleDataListsRubiesByExactCodeAndProductsHaveTheirDeviceLimits) {
  const std::optional<std::string> coupons = R"({"WELCOME": 100, "HALF": 2.5, "WORD": "ten"})";
  EXPECT_EQ(titleCouponRubies(coupons, "WELCOME"), 100);
  EXPECT_EQ(titleCouponRubies(coupons, "welcome"), std::nullopt) << "codes match exactly";
  EXPECT_EQ(titleCouponRubies(coupons, "HALF"), std::nullopt) << "only whole rubies";
  EXPECT_EQ(titleCouponRubies(coupons, "WORD"), std::nullopt);
  EXPECT_EQ(titleCouponRubies(std::nullopt, "WELCOME"), std::nullopt) << "no \"coupons\" in the title data";
  EXPECT_EQ(titleCouponRubies(std::string("not json"), "WELCOME"), std::nullopt);

  // An empty result means unlimited use here, while in titleCouponRubies() it means that the code
  // gives nothing.
  EXPECT_EQ(couponUseLimit("quelbrine_ruby99"), 3);
  EXPECT_EQ(couponUseLimit("quelbrine_ruby899"), 5);
  EXPECT_EQ(couponUseLimit("quelbrine_ruby8499"), 1);
  EXPECT_EQ(couponUseLimit("quelbrine_package_gold"), std::nullopt) << "no limit";
}

TEST(ChatLines, OnlyTagsWithATickKeyAreLinesAndTheTextEndsAtTheNextSeparator) {
  const std::string prefix = "title.quelbrine.";
  // A tag is an optional prefix, a numeric tick key, the separator and the text; "300" shows that
  // a tag without the prefix is read too.
  const OwnLines lines = chatLinesOf({prefix + "200\u25C7second", prefix + "no separator", prefix + "abc\u25C7bad key",
                                      prefix + "100\u25C7first\u25C7tail", prefix + "200\u25C7again", "300\u25C7third"},
                                     prefix);
  // Of six tags, one lacks a separator, one has the key "abc" and one repeats "200", which leaves
  // three lines.
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines.at("200"), "second") << "a key seen again keeps its first line";
  EXPECT_EQ(lines.at("100"), "first");
  const OwnLines ordered = inTimeOrder(lines);
  EXPECT_EQ(ordered.begin()->first, "100");
  EXPECT_EQ(ordered.back().first, "300");
  EXPECT_EQ(playerLine(7, "위", "Juniper", "hi"), "[ffff00][7위] [00FFF5]<Juniper> [ffffff]hi");
}

}  // namespace
}  // namespace quelbrine::meta
