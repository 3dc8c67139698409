/*
 * Checks the pure rules behind the collection list: its length, order, prices, stats and titles,
 * with no screen running.
 */
#include "screens/defense/collection_rules.h"

#include <gtest/gtest.h>

namespace quelbrine {
namespace {

TEST(CollectionRules, TheListShowsTheNextGradeBetweenTwelveAndThirty) {
  // One past the highest owned, held to 12 through 30: 11 gives 12, 20 gives 21, 40 gives 30.
  for (auto [highest, listed] : {std::pair{0, 12}, {5, 12}, {11, 12}, {12, 13}, {20, 21}, {29, 30}, {30, 30}, {40, 30}})
    EXPECT_EQ(listedGrades(highest), listed) << highest;
}

TEST(CollectionRules, OwnedGradesComeFirstHighestFirstWhenAsked) {
  EXPECT_EQ(listOrder(12, {2, 5}, true), (std::vector<std::int32_t>{5, 2, 12, 11, 10, 9, 8, 7, 6, 4, 3, 1}));
  EXPECT_EQ(listOrder(3, {2}, false), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(CollectionRules, TheLevelCostGrowsNineAndAHalfPercentAndTheStatFourPercent) {
  EXPECT_EQ(levelUpCost(100, 0), 100);
  EXPECT_EQ(levelUpCost(100, 1), 110) << "ceil(100 × 1.096)";
  EXPECT_EQ(grownStat(150, 0), 150);
  // Growth is linear: 150 × (1 + 10 × 0.04) = 210, where compounding would give about 222.
  EXPECT_EQ(grownStat(150, 10), 210);
}

TEST(CollectionRules, EveryVariantOfAModelShowsItsOwnNumber) {
  EXPECT_EQ(rowTitle("Hut", "1"), "Hut 1");
  EXPECT_EQ(rowTitle("Hut", "2"), "Hut 2");
  EXPECT_EQ(rowTitle("Hut", "3"), "Hut 3") << "the third variant ends in 3";
  // Titles count in threes: 30 is the third of its group, 4 the first of the next.
  EXPECT_EQ(rowTitle("Castle", "30"), "Castle 3");
  EXPECT_EQ(rowTitle("Shack", "4"), "Shack 1");
}

}  // namespace
}  // namespace quelbrine
