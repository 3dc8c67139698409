/*
 * Pins down the hub's rules as plain functions over records built in place, with no world, backend
 * or running clock. The time is passed in as seconds, so each boundary can be hit exactly, one
 * second before or after it. Several of the functions also write to the records they are given,
 * which makes the order of the calls within a test matter. Amounts are tried at the edge of their
 * integer types too, where they must stop at the maximum.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/kill_rewards.h"
#include "core/quest_rules.h"
#include "stage/idle_reward.h"
#include "stage/mini_chat.h"
#include "units/enemies/enemy_stats.h"

namespace quelbrine {
namespace {

// Stands for the present in Unix seconds; the stamps in the tests are offsets from it.
constexpr std::int64_t kNow = 1'800'000'000;
// The treasure's value of 10 counts in percent per level: at level 2 it adds 20 %, which turns
// 6'240 into 7'488 and 75 into 90.
const Table<TreasureExcel> kRows{{"23", TreasureExcel{.value = 10}}};

TEST(IdleReward, PaysOneEnemyEveryFifteenSecondsUpToTheCap) {
  UserData user{.hero = "3", .stage = 10};
  // A quit stamp of 0 means there has been no visit yet, so it must not be read as a very long
  // absence.
  EXPECT_FALSE(idleReward(user, user.hero, 0, kNow, {}, kRows)) << "first start";
  EXPECT_FALSE(idleReward(user, user.hero, kNow - 60, kNow, {}, kRows));
  // Sixty seconds pay nothing and 61 do. Only whole quarter minutes count: 61 / 15 gives 4
  // enemies, each worth stage 10 plus hero 3, that is 13 gold.
  auto minute = idleReward(user, user.hero, kNow - 61, kNow, {}, kRows);
  ASSERT_TRUE(minute);
  EXPECT_EQ(minute->kills, 4);
  EXPECT_EQ(minute->gold, 4 * 13);

  constexpr std::int64_t kFiveHours = 5 * 3600;
  // Five hours are 18'000 seconds, cut to the default cap of two hours: 7'200 / 15 = 480 enemies,
  // and 480 × 13 = 6'240 gold.
  auto capped = idleReward(user, user.hero, kNow - kFiveHours, kNow, {}, kRows);
  EXPECT_EQ(capped->seconds, 7'200);
  EXPECT_EQ(capped->kills, 480);
  EXPECT_EQ(capped->gold, 6'240);
  // A quit stamp two hours in the future still pays, for 7'200 seconds, the same figure as the
  // cap.
  EXPECT_EQ(idleReward(user, user.hero, kNow + 2 * 3600, kNow, {}, kRows)->seconds, 7'200) << "clock moved back";

  TreasureList gold{{"23", TreasureData{.lv = 2}}};
  EXPECT_EQ(idleReward(user, user.hero, kNow - kFiveHours, kNow, gold, kRows)->gold, 7'488);
  // The speed buff triples the enemies, 480 × 3 = 1'440, while the time stays capped.
  user.speedbuff = 1;
  EXPECT_EQ(idleReward(user, user.hero, kNow - kFiveHours, kNow, {}, kRows)->kills, 1'440);
}

TEST(IdleReward, NeverWrapsToANegativeAmount) {
  // Twelve hours give 2'880 enemies, tripled to 8'640 by the speed buff. At 3'000'032 gold each
  // that is about 25.9 billion before the gold buff and the treasure, far beyond 32 bits.
  UserData user{.hero = "32", .maxidlehour = 12, .stage = 3'000'000, .speedbuff = 1, .goldbuff = 1};
  TreasureList gold{{"23", TreasureData{.lv = 1'000}}};
  auto reward = idleReward(user, user.hero, kNow - 12 * 3600, kNow, gold, kRows);
  EXPECT_EQ(reward->gold, std::numeric_limits<std::int32_t>::max());
  // With room for just 5 more gold, the payment has to stop at the maximum; a plain signed
  // addition would overflow.
  user.gold = std::numeric_limits<std::int64_t>::max() - 5;
  payIdleReward(user, *reward);
  EXPECT_EQ(user.gold, std::numeric_limits<std::int64_t>::max());
}

TEST(CoinGold, BuffAndTreasureWithoutWrapping) {
  TreasureList gold{{"23", TreasureData{.lv = 2}}};
  EXPECT_EQ(coinGold(25, 1, {}, kRows), 25);
  EXPECT_EQ(coinGold(25, 3, {}, kRows), 75);
  EXPECT_EQ(coinGold(25, 3, gold, kRows), 90);
  // The base is the sum of the first two arguments, 10 + 3, and the flag multiplies it by ten.
  EXPECT_EQ(enemyBaseGold(10, 3, false), 13);
  EXPECT_EQ(enemyBaseGold(10, 3, true), 130);
  // 3 × 1e9 wraps a 32-bit product; the coin pays the most a counter holds instead.
  EXPECT_EQ(coinGold(1'000'000'000, 3, gold, kRows), std::numeric_limits<std::int32_t>::max());
}

// One lifetime quest (day 0), two daily ones (day 1) and a weekly one (day 7). The lobby and the
// quest list start empty for each test.
struct QuestResets : testing::Test {
  Table<QuestExcel> rows{{"0", QuestExcel{.day = 0, .init = 10, .increase = "a:2"}},
                         {"5", QuestExcel{.day = 1, .init = 1, .increase = "a:1"}},
                         {"6", QuestExcel{.day = 1, .init = 1, .increase = "a:1"}},
                         {"7", QuestExcel{.day = 7, .init = 1, .increase = "a:1"}}};
  LobbyData lobby;
  QuestList quests;
};

// The result tells whether anything was reset, hence true on the first call and false a second
// later. Quest 5 begins at 1, the others at 0.
TEST_F(QuestResets, AFirstStartCreatesEveryQuestAndStartsBothPeriods) {
  EXPECT_TRUE(resetQuests(lobby, quests, rows, kNow));
  EXPECT_EQ(quests.size(), 4U);
  EXPECT_EQ(quests["5"].num, 1);
  EXPECT_EQ(quests["6"].num, 0);
  EXPECT_EQ(lobby.quest_daysec, kNow + 86'400);
  EXPECT_EQ(lobby.quest_weeksec, kNow + 604'800);
  EXPECT_FALSE(resetQuests(lobby, quests, rows, kNow + 1));
}

TEST_F(QuestResets, DailyAndWeeklyQuestsResetOnceTheirPeriodIsOver) {
  resetQuests(lobby, quests, rows, kNow);
  // Values that no reset produces, so an untouched quest can be told from a reset one.
  for (auto it = quests.begin(); it != quests.end(); ++it) it.value() = QuestData{.num = 9, .done = 1};
  // Kept as a copy, because the reset below moves the stamp in the lobby.
  std::int64_t day = lobby.quest_daysec;
  EXPECT_FALSE(resetQuests(lobby, quests, rows, day)) << "equal to the stamp is not over";
  EXPECT_TRUE(resetQuests(lobby, quests, rows, day + 1));
  EXPECT_EQ(quests["5"].num, 1);
  EXPECT_EQ(quests["6"].num, 0);
  EXPECT_EQ(quests["6"].done, 0);
  EXPECT_EQ(quests["7"].num, 9) << "the week still runs";
  EXPECT_EQ(quests["0"].num, 9) << "lifetime quests never reset";
  // The next day is counted from the moment of the reset, not from the old stamp, so periods drift
  // with the player's visits.
  EXPECT_EQ(lobby.quest_daysec, day + 1 + 86'400);

  EXPECT_TRUE(resetQuests(lobby, quests, rows, kNow + 604'801));
  EXPECT_EQ(quests["7"].num, 0);
  EXPECT_EQ(quests["0"].num, 9);
}

TEST(QuestGoal, LinearStepsCappedAndCompoundFallback) {
  QuestList quests{{"q", QuestData{.num = 3}},
                   {"r", QuestData{.num = 4}},
                   {"s", QuestData{.num = 5}},
                   {"m", QuestData{.num = 2'000}}};
  EXPECT_EQ(questGoal("q", QuestExcel{.init = 10, .increase = "a:2", .add = 5, .max = 12}, quests), 58);
  EXPECT_EQ(questGoal("r", QuestExcel{.init = 0, .increase = "a:1", .add = 20, .max = 10}, quests), 24);
  // With nothing to add the goal is linear in the count: 7 + 5 × 2 = 17.
  EXPECT_EQ(questGoal("s", QuestExcel{.init = 7, .increase = "a:2", .add = 0}, quests), 17);
  EXPECT_EQ(questGoal("s", QuestExcel{.init = 7, .increase = "x:2"}, quests), 0);
  // 1.5 to the power of 2'000 is beyond a double. The call keeps the goal positive and writes to
  // the list: the stored count comes back as 50.
  EXPECT_GT(questGoal("m", QuestExcel{.init = 100, .increase = "m:1.5"}, quests), 0);
  EXPECT_EQ(quests["m"].num, 50);
}

TEST(QuestClaim, TimedQuestsNeedTheirGoalLifetimeQuestsTheirMeasure) {
  QuestList quests{{"6", QuestData{.num = 5, .done = 0}}, {"8", QuestData{.num = 5, .done = 1}}};
  UserData user{.maxstage = 12, .kills = 3};
  EXPECT_TRUE(questClaimable("6", QuestExcel{.day = 1}, quests, user, 5));
  EXPECT_FALSE(questClaimable("6", QuestExcel{.day = 1}, quests, user, 6));
  EXPECT_FALSE(questClaimable("8", QuestExcel{.day = 1}, quests, user, 5)) << "already taken";
  // Quest 0 has no entry in the list: its progress is the highest stage, 12, which meets a goal of
  // 12.
  EXPECT_TRUE(questClaimable("0", QuestExcel{.day = 0}, quests, user, 12));
  EXPECT_FALSE(questClaimable("4", QuestExcel{.day = 0}, quests, user, 4));
  EXPECT_FALSE(questClaimable("7", QuestExcel{.day = 0}, quests, user, 0));
}

// The stamp's own second is still locked. The first check after it also clears the stamp to 0, so
// this question changes the record.
TEST(LuckyBag, StaysLockedUntilItsStampHasPassed) {
  LobbyData lobby{.luckyBagticks = kNow};
  EXPECT_TRUE(luckyBagLocked(lobby, kNow));
  EXPECT_FALSE(luckyBagLocked(lobby, kNow + 1));
  EXPECT_EQ(lobby.luckyBagticks, 0);
}

// A line is the prefix, a number, the sign ◇ and the text. The highest number wins wherever it
// stands in the list, and of equal numbers the first. When no line fits, the result is empty.
TEST(MiniChat, ShowsTheNewestLineAndSkipsMalformedTags) {
  const std::string prefix = "title.AB12.";
  EXPECT_EQ(newestChatLine({prefix + "100◇late", prefix + "20◇early"}, prefix), "late");
  EXPECT_EQ(newestChatLine({prefix + "100◇first", prefix + "100◇second"}, prefix), "first");
  EXPECT_EQ(newestChatLine({prefix + "no separator", prefix + "abc◇not a number", prefix + "5◇kept"}, prefix), "kept");
  EXPECT_EQ(newestChatLine({"garbage"}, prefix), "");
}

}  // namespace
}  // namespace quelbrine
