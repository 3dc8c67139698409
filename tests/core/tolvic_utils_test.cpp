/*
 * Checks the compounding percentage and the shortened number texts against fixed results,
 * including inputs far beyond what a game would reach.
 */
#include "core/tolvic_utils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quelbrine {
namespace {

using TolvicUtils::numToHan;
using TolvicUtils::PercentValue;

// The rate itself shrinks at every tenth step. Nine steps of 10 percent give 1.1 to the ninth,
// 2.3579, but the tenth multiplies by 1.0989 and gives 2.5911 instead of 2.5937.
TEST(PercentValue, CompoundsAndDecaysAtEveryTenthStep) {
  const struct {
    float percent;
    std::int64_t step;
    double expected;
  } cases[] = {
      {10, 0, 1},
      {10, 1, 1.1},
      {10, 9, 2.357947691000002},
      {10, 10, 2.591148717639902},
      {10, 20, 6.647212488205155},
      {5, 100, 104.47615857518771},
      {-5, 10, 0.5990363077079978},
      {0, 12345, 1},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(PercentValue(c.percent, c.step), c.expected) << c.percent << " " << c.step;
}

TEST(PercentValue, AbsurdStepCountsEndAtOnce) {
  // 2 to the 60th steps could not be walked one by one in any usable time, so the result has to be
  // settled early.
  EXPECT_TRUE(std::isinf(PercentValue(10, std::int64_t{1} << 60)));
  EXPECT_TRUE(std::isinf(PercentValue(-5, std::int64_t{1} << 60)));  // the shrinking multiplier climbs back past 1
  EXPECT_GT(PercentValue(0.01f, 4'000'000'000), 1);
}

// Korean groups four digits and the other form three. Lower groups are cut, not rounded: 1234567
// becomes 1M 234K. A second group of zero is left out, but the space after the first unit stays.
TEST(NumToHan, TwoHighestGroupsWithTheirUnits) {
  const struct {
    std::int64_t value;
    const char *korean, *other;
  } cases[] = {
      {-7, "0", "0"},
      {0, "0", "0"},
      {5, "5", "5"},
      {999, "999", "999"},
      {1000, "1000", "1K "},
      {1500, "1500", "1K 500"},
      {9999, "9999", "9K 999"},
      {10000, "1만 ", "10K "},
      {10005, "1만 5", "10K 5"},
      {1000000, "100만 ", "1M "},
      {1234567, "123만 4567", "1M 234K "},
      {1999999, "199만 9999", "1M 999K "},
      {123456789, "1억 2345만 ", "123M 456K "},
      {1'000'000'000'000'000, "1000조 ", "1해 "},
      {10'000'000'000'000'000, "1경 ", "10해 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numToHan(c.value, true), c.korean) << c.value;
    EXPECT_EQ(numToHan(c.value, false), c.other) << c.value;
  }
}

TEST(NumToHan, BeyondTheLastUnitShowsTheLargestValue) {
  // Digit strings carry values too large for 64 bits; past the last unit the text stops at all
  // nines.
  EXPECT_EQ(numToHan(std::string(57, '1'), true), "9999정 9999극 ");
  EXPECT_EQ(numToHan(std::string(43, '1'), false), "999정 999극 ");
  EXPECT_EQ(numToHan(1e300, false), "999정 999극 ");
  EXPECT_EQ(numToHan(1234.9, false), "1K 234");
}

}  // namespace
}  // namespace quelbrine
