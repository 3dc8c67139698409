// The summon's rules: draw levels and their bars, the odds rows, the grade picker and the treasure bag.
#include "screens/heroes/summon_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace quelbrine {
namespace {

// Checks the summon rules as plain functions, with no game running: a count of summons gives a
// level, the level places a window of grades, and the window's odds feed both the rows shown and
// the picker that draws. sampleRates() supplies the rate table that the odds and picker tests
// share, so the two can be compared grade by grade. The treasure bag stands apart and is tested by
// passing in the function that chooses an index.
TEST(DrawLevel, FollowsTheThresholdsAndStaysAtItsCap) {
  struct Case {
    SummonKind kind;
    std::int64_t summoned;
    std::int32_t level;
    std::int64_t threshold;
    bool capped;
  };
  for (const Case& c :
       {Case{SummonKind::heroes, 0, 1, 300, false}, Case{SummonKind::heroes, 300, 1, 300, false},
        Case{SummonKind::heroes, 301, 2, 690, false}, Case{SummonKind::heroes, 56'860, 19, 56'860, false},
        Case{SummonKind::heroes, 56'861, 20, 61'860, true}, Case{SummonKind::heroes, 156'861, 20, 156'860, true},
        Case{SummonKind::houses, 46'861, 18, 51'860, true}, Case{SummonKind::towers, 0, 1, 300, false},
        Case{SummonKind::gear, 400, 1, 400, false}, Case{SummonKind::gear, 13'730, 8, 13'730, false},
        Case{SummonKind::gear, 13'731, 9, 19'630, true}, Case{SummonKind::gear, 9'000'000'000, 9, 213'410, true}}) {
    // A threshold still belongs to its own level: 300 heroes summoned is level 1, 301 is level 2.
    // Past the cap the level stands still while the threshold climbs on to a last value: heroes
    // read 61,860 at 56,861 summons and 156,860 at 156,861.
    const DrawLevel level = drawLevel(c.kind, c.summoned);
    EXPECT_EQ(level.level, c.level) << c.summoned;
    EXPECT_EQ(level.threshold, c.threshold) << c.summoned;
    EXPECT_EQ(level.capped, c.capped) << c.summoned;
  }
}

Table<DrawExcel> sampleRates() {
  Table<DrawExcel> rates;
  // The twelve rates add up to 100, so a window of twelve grades leaves its lowest grade exactly
  // its own 50.93.
  const float table[] = {50.93F, 25, 12, 6, 3, 1.5F, 0.8F, 0.4F, 0.2F, 0.1F, 0.05F, 0.02F};
  for (int r = 1; r <= 12; ++r) rates.emplace(std::to_string(r), DrawExcel{std::to_string(r), table[r - 1]});
  return rates;
}

TEST(OddsRows, ListTheWindowFromItsTopAndTheLowestGradeTakesTheRest) {
  const auto heroes = oddsRows(SummonKind::heroes, 1, sampleRates());
  ASSERT_EQ(heroes.size(), 12U);
  EXPECT_EQ(heroes.front().name, "11");
  EXPECT_EQ(heroes.front().grade, 12);
  EXPECT_FLOAT_EQ(heroes.front().percent, 0.02F);
  EXPECT_EQ(heroes.back().name, "00");
  EXPECT_EQ(heroes.back().grade, 1);
  EXPECT_NEAR(heroes.back().percent, 50.93, 1e-3);
  EXPECT_EQ(firstMergedGrade(SummonKind::heroes, 1), 13);

  // Gear has seven ranks, so rates 8 to 12 go unused and rank 1 takes 51.7, more than its own
  // 50.93. A rank's chance is split evenly over four types: 0.8 / 4 = 0.2 for the first row.
  const auto gear = oddsRows(SummonKind::gear, 1, sampleRates());
  ASSERT_EQ(gear.size(), 28U) << "ranks 7 down to 1, four types each";
  EXPECT_EQ(gear.front().name, "06_weapon");
  EXPECT_FLOAT_EQ(gear.front().percent, 0.8F * 0.25F);
  float rankOne = 0;
  for (const OddsRow& row : gear)
    if (row.grade == 1) rankOne += row.percent;
  EXPECT_NEAR(rankOne, 100 - 25 - 12 - 6 - 3 - 1.5 - 0.8, 1e-3);
  // Rank 1 of each type: what rows 7 down to 2 leave of 100, taken off one by one in single precision.
  EXPECT_EQ(gear.back().percent, (100.0F - 0.8F - 1.5F - 3.0F - 6.0F - 12.0F - 25.0F) * 0.25F);
  EXPECT_EQ(firstMergedGrade(SummonKind::gear, 1), 8);
}

TEST(SummonPicker, DrawsTheGradesOfTheOddsRowsAndNeverFailsToDraw) {
  for (auto [kind, level, bonus] : {std::tuple{SummonKind::heroes, 1, 0}, std::tuple{SummonKind::heroes, 20, 2},
                                    std::tuple{SummonKind::gear, 9, 2}, std::tuple{SummonKind::houses, 7, 0}}) {
    WeightedRandomization::WeightedRandomizer<int> picker;
    armPicker(picker, kind, level, bonus, sampleRates());
    std::map<int, float> odds;
    // Weights are fractions of 1, and a grade may appear more than once, so they are summed per
    // grade and scaled to percent.
    for (const auto& chance : picker.weights()) odds[chance.Value] += chance.Weight * 100;
    for (const OddsRow& row : oddsRows(kind, level + bonus, sampleRates())) {
      // The picker draws a rank without its type, so one gear row stands for a quarter of the
      // weight; the filter below checks one type per rank.
      const float shown = kind == SummonKind::gear ? row.percent * 4 : row.percent;
      if (row.type.empty() || row.type == "weapon") {
        EXPECT_NEAR(odds[row.grade], shown, 1e-3) << row.name;
      }
    }
    // Both ends of the range are tried, since rounding in the summed weights could leave 1.0
    // beyond the last one.
    for (double drawn : {0.0, 1e-9, 0.5, 0.999999, 1.0}) {
      picker.Provider = [drawn] { return drawn; };
      EXPECT_TRUE(picker.GetNext().has_value()) << drawn;
    }
  }
  EXPECT_EQ(withinTable(SummonKind::heroes, 33), 32) << "a grade past the table counts as the top one";
  EXPECT_EQ(withinTable(SummonKind::houses, 31), 30);
}

TEST(TreasureBag, HoldsWhatCopiesCanStillRaiseAndIsEmptyWhenAllAreDone) {
  Table<TreasureExcel> rows;
  rows.emplace("1", TreasureExcel{.name = "1", .max = 5});
  rows.emplace("2", TreasureExcel{.name = "2", .max = 5});
  rows.emplace("3", TreasureExcel{.name = "3", .max = 5});
  TreasureList owned{{"2", TreasureData{.lv = 2, .h = 2}}, {"3", TreasureData{.lv = 5, .h = 0}}};
  std::map<std::string, int> seen;
  int bagSize = 0;
  // Walks the bag by index, one draw per slot. With 8 slots, i runs from 0 to 7, and the round
  // with i = 8 ends the loop.
  for (int i = 0;; ++i) {
    bool inBag = true;
    const auto key = getTrasureDraw(rows, owned, [&](int count) {
      bagSize = count;
      inBag = i < count;
      // The extra round still has to return an index inside the bag; inBag marks it so that its
      // draw is not counted.
      return std::min(i, count - 1);
    });
    if (!inBag) break;
    ++seen[*key];
  }
  EXPECT_EQ(bagSize, 8) << "5 of a treasure not owned, 5 − 2 of one held twice, none of one at its top";
  EXPECT_EQ(seen["1"], 5);
  EXPECT_EQ(seen["2"], 3);
  EXPECT_EQ(seen["3"], 0);
  // Three ways to be done: copies that reach the maximum at level 0, copies beyond it (9 of 5,
  // which must not count as a negative share), and a level at the maximum with no copies.
  owned = {{"1", TreasureData{.lv = 0, .h = 5}}, {"2", TreasureData{.lv = 1, .h = 9}}, {"3", TreasureData{.lv = 5}}};
  EXPECT_FALSE(getTrasureDraw(rows, owned, [](int) { return 0; }).has_value());
}

}  // namespace
}  // namespace quelbrine
