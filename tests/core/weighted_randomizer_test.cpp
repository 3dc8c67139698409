/*
 * Pins down how the picker turns weights and one draw into a value: entries are walked from the
 * smallest weight up with a running total, and a total that is not exactly 1 as a float yields no
 * value. pickerOf fixes the draw, so each expected value can be worked out by hand, while the last
 * test sets no Provider and checks the built-in source.
 */
#include "core/weighted_randomizer.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace quelbrine::WeightedRandomization {
namespace {

WeightedRandomizer<int> pickerOf(std::initializer_list<std::pair<int, float>> weights, double draw = 0.5) {
  WeightedRandomizer<int> picker;
  for (const auto& [value, weight] : weights) picker.AddOrUpdateWeight(value, weight);
  // Captured by copy, since the picker outlives this call's draw.
  picker.Provider = [draw] { return draw; };
  return picker;
}

TEST(WeightedRandomizer, DrawsFromTheSmallestWeightUp) {
  // The running totals are 0.1 for 3, 0.3 for 2 and 1 for 1, so a draw of 0.2 passes 3 and stops
  // at 2.
  for (const auto& [draw, expected] : {std::pair{0.05, 3}, {0.2, 2}, {0.95, 1}, {0.0, 3}}) {
    auto picker = pickerOf({{1, 0.7f}, {2, 0.2f}, {3, 0.1f}}, draw);
    EXPECT_EQ(picker.GetNext(), expected) << draw;
  }
}

TEST(WeightedRandomizer, TotalsMustBeExactlyOneInSinglePrecision) {
  WeightedRandomizer<int> tenths;
  for (int i = 0; i < 10; ++i) tenths.AddOrUpdateWeight(i, 0.1f);
  tenths.Provider = [] { return 0.5; };
  EXPECT_EQ(tenths.GetNext(), std::nullopt);

  auto uneven = pickerOf({{1, 0.15f}, {2, 0.45f}});
  uneven.makefull(9);
  EXPECT_EQ(uneven.weights().back().Weight, 0.39999998f);
  EXPECT_EQ(uneven.GetNext(), std::nullopt);  // 0.99999994 from the smallest up
  // The failed walk leaves the entries where they were, each with its running total from the smallest up.
  std::vector<std::pair<int, float>> left;
  for (const auto& chance : uneven.weights()) left.emplace_back(chance.Value, chance.AdjustedWeight);
  EXPECT_EQ(left, (std::vector<std::pair<int, float>>{{1, 0.15f}, {2, 0.99999994f}, {9, 0.54999995f}}));

  // The totals run 0.3, 0.6 and exactly 1, so 0.99 falls to the filled-in entry.
  auto even = pickerOf({{1, 0.3f}, {2, 0.3f}}, 0.99);
  even.makefull(9);
  EXPECT_EQ(even.GetNext(), 9);
}

TEST(WeightedRandomizer, MakefullAndZeroWeights) {
  WeightedRandomizer<int> empty;
  // A draw equal to the full total must still pick the last entry.
  empty.Provider = [] { return 1.0; };
  empty.makefull(4);
  EXPECT_EQ(empty.GetNext(), 4);

  auto replaced = pickerOf({{1, 0.7f}, {2, 0.2f}});
  replaced.makefull(2);  // 1 - 0.9: the old weight of 2 counted in the sum
  EXPECT_FLOAT_EQ(replaced.weights().back().Weight, 0.1f);

  auto kept = pickerOf({{1, 0.5f}});
  kept.AddOrUpdateWeight(1, 0);
  EXPECT_EQ(kept.weights().at(0).Weight, 0.5f);
}

TEST(WeightedRandomizer, WithoutASourceOfItsOwnItDrawsFromTheEnginesKindOfRandomNumbers) {
  WeightedRandomizer<int> picker;
  picker.AddOrUpdateWeight(1, 0.5f);
  picker.AddOrUpdateWeight(2, 0.5f);
  std::set<int> drawn;
  // An empty result becomes 0, which would fail the comparison below.
  for (int i = 0; i < 200; ++i) drawn.insert(picker.GetNext().value_or(0));
  EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace quelbrine::WeightedRandomization
