/*
 * Checks that Random repeats its sequence for equal seeds and that its whole numbers and fractions
 * keep to their bounds.
 */
#include "engine/time/random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(Random, TheSameSeedGivesTheSameNumbersAndAReseedChangesThem) {
  Random a(42), b(42), c(43);
  std::vector<int> fromA, fromB, fromC;
  for (int i = 0; i < 20; ++i) {
    fromA.push_back(a.range(0, 1000));
    fromB.push_back(b.range(0, 1000));
    fromC.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  a.reseed(7);
  b.reseed(7);
  EXPECT_EQ(a.value(), b.value());
  c.reseed(7);  // a reseed keeps the run's own seed in the mix
  Random d(42);
  d.reseed(7);
  d.value();
  EXPECT_NE(c.range(0, 1'000'000), d.range(0, 1'000'000));
}

TEST(Random, WholeNumbersStopBelowTheirMaximumAndReachEveryValue) {
  Random random(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int n = random.range(1, 6);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 6);
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty range gives its minimum.
  EXPECT_EQ(random.range(3, 3), 3);
  EXPECT_EQ(random.range(-110, -10) < -10, true);
  for (int i = 0; i < 100; ++i) {
    // This range spans 2^32 - 1 values, more than a signed int can hold, so the width cannot be
    // worked out in int without overflow.
    const int wide = random.range(INT32_MIN, INT32_MAX);
    ASSERT_LT(wide, INT32_MAX);
  }
}

TEST(Random, FractionsStayWithinTheirBounds) {
  Random random(2);
  // Each starts at the opposite end, so that the first draw replaces it.
  float low = 1, high = 0;
  for (int i = 0; i < 20000; ++i) {
    const float f = random.range(0.3f, 0.5f);
    ASSERT_GE(f, 0.3f);
    ASSERT_LE(f, 0.5f);
    const float v = random.value();
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // Of 20000 even draws about 20 fall in the lowest thousandth and as many in the highest, and the
  // fixed seed makes the outcome repeatable.
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
}

}  // namespace
}  // namespace engine
