/*
 * Pins down the rules of the explore mode as plain functions: how a party lines up, whom members
 * and enemies attack, where a run starts and what a boss drops. Every case feeds literal values
 * and compares the result, so no scene is involved. Where a rule picks a fighter, the result is an
 * index into the vector passed in, and an empty optional means that nobody qualifies.
 */
#include "modes/side/explore_rules.h"

#include <gtest/gtest.h>

namespace quelbrine {
namespace {

TEST(ExploreParty, ShortestReachLeadsThenTheStrongerAttackThenSlotOrder) {
  // Members 1, 3 and 4 share the reach of 100: attack 40 puts 4 first, and the equal pair 1 and 3
  // keeps slot order. Of the two with reach 300, attack 80 puts 2 before 0.
  const std::vector<PartyRank> members{{300, 50}, {100, 10}, {300, 80}, {100, 10}, {100, 40}};
  EXPECT_EQ(partyOrder(members), (std::vector<std::size_t>{4, 1, 3, 2, 0}));
  EXPECT_TRUE(partyOrder({}).empty());
}

TEST(ExploreParty, FollowersKeepTheirPlacesBehindTheLeader) {
  // With the leader at 500 the followers stand at 464, 364, 264 and 164.
  for (std::size_t order = 1; order <= 4; ++order)
    EXPECT_DOUBLE_EQ(formationPlace(500, order, 100), 500 - (36 + 100.0 * static_cast<double>(order - 1)));
}

TEST(ExploreTargets, AMemberTakesTheLeftmostLivingEnemyInSight) {
  const std::vector<Spot> enemies{
      {.x = 900}, {.x = 400, .dead = true}, {.x = 600, .active = false}, {.x = 700}, {.x = 700}, {.x = -1500}};
  EXPECT_EQ(memberTarget(0, enemies), 3U) << "equal x: the earlier";
  EXPECT_EQ(memberTarget(0, std::vector<Spot>{{.x = 1480}}), std::nullopt) << "1480 away is out of sight";
  EXPECT_EQ(memberTarget(0, std::vector<Spot>{{.x = -1479}, {.x = 10}}), 0U) << "left of the member counts too";
}

TEST(ExploreTargets, AnEnemyTakesTheFirstMemberWithin60ElseTheNearest) {
  EXPECT_EQ(enemyTarget(0, std::vector<Spot>{{.x = 200}, {.x = 50}, {.x = 5}}), 1U) << "within 60, earlier wins";
  EXPECT_EQ(enemyTarget(0, std::vector<Spot>{{.x = 300}, {.x = -200}, {.x = 200}}), 1U) << "nearest, earlier on tie";
  EXPECT_EQ(enemyTarget(0, std::vector<Spot>{{.x = 10, .dead = true}, {.x = 500}}), 1U);
  EXPECT_EQ(enemyTarget(0, std::vector<Spot>{{.x = 10, .dead = true}}), std::nullopt);
}

TEST(ExploreStart, TheSliderPicksAtLeastTheFirstStep) {
  EXPECT_EQ(startDistance(1, 57), 57);
  // Half of 57 is 28.5, and the fraction is dropped.
  EXPECT_EQ(startDistance(0.5F, 57), 28);
  EXPECT_EQ(startDistance(0.5F, 1), 1);
  EXPECT_EQ(startDistance(1, 1), 1);
  EXPECT_EQ(startDistance(0, 57), 1);
  EXPECT_EQ(startDistance(0.02F, 57), 1) << "1.14 truncates to 1";
}

TEST(ExploreDrops, AnEmptyTreasureBagDropsACard) {
  EXPECT_TRUE(dropIsTreasure(0.01, true));
  EXPECT_FALSE(dropIsTreasure(0.01, false));
  EXPECT_FALSE(dropIsTreasure(0.02, true));
}

}  // namespace
}  // namespace quelbrine
