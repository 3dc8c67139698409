/*
 * Checks the raid's rules apart from its scene: reading the boss table, placing the heroes,
 * judging the result, raising the highest level and counting friends' replies while the raid
 * loads. Most are functions without state. RaidLoading is the exception: replies and watchdog
 * steps both advance it, and whichever finishes first settles whether the raid begins, after which
 * the other has no effect.
 */
#include "modes/side/raid_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace quelbrine {
namespace {

// Builds a table with one row per day in which enemy is 99 + day and reward is day × 5, so a
// result shows which row it came from. The ampersand in attack_type is escaped as XML requires and
// has to come back as a plain one.
std::string bossTable(int lastDay) {
  std::string xml = "<root>";
  for (int day = 1; day <= lastDay; ++day)
    xml += "<t day=\"" + std::to_string(day) + "\" enemy=\"" + std::to_string(99 + day) +
           "\" hp=\"1000\" atk=\"10\" def=\"0.1\" pierce=\"0.05\" aspd=\"40\" mspd=\"3\" attack_type=\"n25&amp;r200\" "
           "height=\"40\" reward=\"" +
           std::to_string(day * 5) + "\"/>";
  return xml + "</root>";
}

TEST(RaidBossTable, LevelsBeyondTheLastDayMeetItsBoss) {
  const std::string xml = bossTable(22);
  auto row = std::get<BossRow>(findBossRow(xml, 3));
  EXPECT_EQ(row.enemy, 102);
  EXPECT_EQ(row.reward, 15);
  EXPECT_EQ(row.stats.attack_type, "n25&r200");
  EXPECT_DOUBLE_EQ(row.stats.hp, 1000);
  // Level 25 lies beyond the 22 days and gets day 22: enemy 99 + 22 = 121, reward 22 × 5 = 110.
  row = std::get<BossRow>(findBossRow(xml, 25));
  EXPECT_EQ(row.enemy, 121);
  EXPECT_EQ(row.reward, 110);
}

TEST(RaidBossTable, AMissingRowOrABadTableIsReported) {
  // Level 9 does not fall back to day 5 here, so the fallback is not simply to whatever row comes
  // last in the table.
  EXPECT_TRUE(std::holds_alternative<NoBossRow>(findBossRow(bossTable(5), 9)));
  EXPECT_TRUE(std::holds_alternative<NoBossRow>(findBossRow(bossTable(22), 0)));
  // Text that does not parse is kept apart from a missing row, so a caller can tell the two
  // failures from each other.
  EXPECT_TRUE(std::holds_alternative<BadBossTable>(findBossRow("<root><t day=\"1\" enemy=\"x\"/>", 1)));
  EXPECT_TRUE(std::holds_alternative<BadBossTable>(findBossRow("<root><t day=\"one\"/>", 1)));
  EXPECT_TRUE(std::holds_alternative<BadBossTable>(findBossRow("not xml <", 1)));
  EXPECT_TRUE(std::holds_alternative<BossRow>(findBossRow(bossTable(2) + "", 2)));
}

TEST(RaidBoss, SizeAndHead) {
  EXPECT_DOUBLE_EQ(bossSize(113), 1.2);
  EXPECT_DOUBLE_EQ(bossSize(114), 1.0);
  EXPECT_EQ(bossHead(40, 100), 161) << "40 × 1.2 × 3.36 = 161.28";
  // From enemy 114 on the size used here is 1.0: 40 × 1.0 × 3.36 = 134.4, and the fraction is
  // dropped.
  EXPECT_EQ(bossHead(40, 114), 134);
}

TEST(RaidField, HeroesLineUpLeftInsideTheLane) {
  for (std::size_t n = 0; n < 6; ++n) EXPECT_DOUBLE_EQ(raidStartX(n, 1480), -300 - 80.0 * static_cast<double>(n));
  // A 4:3 screen: the sixth hero would start at -700, beyond the bound of -608 and off the screen.
  for (std::size_t n = 1; n < 6; ++n) EXPECT_LT(raidStartX(n, 1280), raidStartX(n - 1, 1280));
  // The narrow screen is held to order and bound alone; its spacing is free to differ from the 80
  // of the wide one.
  EXPECT_GE(raidStartX(5, 1280), -608.0);
}

TEST(RaidField, EveryHeroHasAPlaceAndANameHeightOfItsOwn) {
  std::set<std::pair<double, double>> places;
  std::set<double> names;
  for (std::size_t n = 0; n < 6; ++n) {
    const RaidPlace place = raidPlace(n);
    places.emplace(place.insideReach, place.lift);
    // A name's height on the screen is the hero's lift plus the name's own rise, so the sum has to
    // be unique, not the rise. Hero 0 is left out because it is the player's own.
    if (n > 0) names.insert(place.lift + place.nameRise);
    for (std::size_t behind = 1; behind < n; ++behind) {
      // A friend standing higher up is farther back and must be drawn earlier, or it would cover
      // the one in front.
      if (raidPlace(behind).lift > place.lift) {
        EXPECT_LT(raidPlace(behind).drawOrder, place.drawOrder) << n;
      }
    }
  }
  EXPECT_EQ(places.size(), 6U);
  EXPECT_EQ(names.size(), 5U);
  EXPECT_EQ(raidPlace(0).insideReach, 0) << "the player's own hero stops at the edge of its reach";
  EXPECT_EQ(raidPlace(0).lift, 0);
  EXPECT_EQ(raidPlace(0).drawOrder, 0) << "and keeps its draw order";
}

TEST(RaidResult, TimeOutThenBossThenDefeat) {
  // The clock outranks the boss: when both flags are set, the raid is still lost to time.
  EXPECT_EQ(raidResult(true, true), RaidResult::timedOut);
  EXPECT_EQ(raidResult(false, true), RaidResult::won);
  EXPECT_EQ(raidResult(false, false), RaidResult::lost);
  EXPECT_EQ(rewardText("보스전에서 승리하여 루비5개를 얻었습니다.", 15), "보스전에서 승리하여 루비15개를 얻었습니다.");
  // Each 5 in the text gives way to the reward, while the digits put in are not searched again;
  // otherwise the 15 above would grow.
  EXPECT_EQ(rewardText("Won 5 rubies, 5!", 20), "Won 20 rubies, 20!");
}

TEST(RaidResult, OnlyAWinAtTheTopOpensTheNextLevel) {
  UserData user{.maxboss = 5};
  EXPECT_FALSE(raiseMaxBoss(user, 3));
  EXPECT_EQ(user.maxboss, 5);
  EXPECT_TRUE(raiseMaxBoss(user, 5));
  EXPECT_EQ(user.maxboss, 6);
  // The new maximum is the level won plus one, not the old maximum plus one: 9 gives 10 although 6
  // was the highest. A win below the maximum changes nothing and returns false.
  EXPECT_TRUE(raiseMaxBoss(user, 9));
  EXPECT_EQ(user.maxboss, 10);
}

TEST(ShownName, TwoLettersLoseTheirStop) {
  EXPECT_EQ(shownName("Al."), "Al");
  // Letters are counted, not bytes: each of these two takes three bytes in UTF-8.
  EXPECT_EQ(shownName("홍길."), "홍길");
  EXPECT_EQ(shownName("Ali."), "Ali.");
  EXPECT_EQ(shownName("Abc"), "Abc");
  EXPECT_EQ(shownName(""), "");
}

TEST(RaidLoading, TheLastReplyBeginsTheRaidOnce) {
  RaidLoading loading(3);
  EXPECT_FALSE(loading.replyArrived());
  EXPECT_FALSE(loading.replyArrived());
  // True goes to just the reply that completes the count, and tells the caller to begin the raid.
  // Everything after it is refused, including a direct begin().
  EXPECT_TRUE(loading.replyArrived());
  EXPECT_FALSE(loading.acceptsReplies());
  EXPECT_FALSE(loading.begin());
  EXPECT_EQ(loading.watchdogStep(), RaidLoading::Step::stop);
}

TEST(RaidLoading, AtMostFiveFriendsAreAwaited) {
  RaidLoading loading(7);
  EXPECT_EQ(loading.expected(), 5U);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(loading.replyArrived());
  EXPECT_TRUE(loading.replyArrived());
}

TEST(RaidLoading, AfterTheWatchdogGaveUpALateReplyBeginsNothing) {
  RaidLoading loading(2);
  EXPECT_FALSE(loading.replyArrived());
  // The watchdog answers waiting for all steps but the last of kWatchdogSteps, and giveUp on that
  // one.
  for (int step = 1; step < RaidLoading::kWatchdogSteps; ++step)
    EXPECT_EQ(loading.watchdogStep(), RaidLoading::Step::waiting) << step;
  EXPECT_EQ(loading.watchdogStep(), RaidLoading::Step::giveUp);
  EXPECT_FALSE(loading.acceptsReplies());
  // This is the second of two expected replies and would complete the count, but giving up has
  // closed the loading for good.
  EXPECT_FALSE(loading.replyArrived());
  EXPECT_FALSE(loading.begun());
  EXPECT_EQ(loading.watchdogStep(), RaidLoading::Step::stop) << "gives up once";
}

}  // namespace
}  // namespace quelbrine
