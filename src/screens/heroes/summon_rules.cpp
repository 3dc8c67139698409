/*
 * Holds the arithmetic of a summon, apart from the records and the screen. A count of past summons
 * becomes a level in drawLevel; the level then shifts the rows of the rate table to grades, for
 * display in oddsRows and for drawing in armPicker. Both use the same row counts and rates, so a
 * change to one has to be matched in the other. Treasures take no part in levels and come from
 * getTrasureDraw instead.
 */
#include "screens/heroes/summon_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/tolvic_utils.h"

namespace quelbrine {

namespace {

struct Steps {
  float growth;
  double base;
  std::int64_t cap;  // 0: none
  std::int32_t count;
};
// Heroes use these steps as well as houses and towers; only gear has its own.
constexpr Steps kBuildingSteps{30, 300, 5000, 39};
constexpr Steps kGearSteps{40, 400, 0, 16};
constexpr float kTenth = 0.1F;
constexpr int kRateRows = 12, kGearRateRows = 7;
constexpr float kGearTypeShare = 0.25F;
constexpr float kPercent = 0.01F;
constexpr int kMostNudges = 32;

const Steps& stepsOf(SummonKind kind) { return kind == SummonKind::gear ? kGearSteps : kBuildingSteps; }

std::int32_t capOf(SummonKind kind) {
  switch (kind) {
    case SummonKind::heroes:
      return MaxLvlChar;
    case SummonKind::gear:
      return MaxLvlGear;
    default:
      return MaxLvlhouse;
  }
}

// The size of one step, cut down to a multiple of ten: 507 becomes 50.7 tenths, then 50, then 500.
// The cut comes before the cap, so a capped step is exactly the cap.
std::int64_t step(const Steps& steps, std::int32_t i) {
  const double tenths = TolvicUtils::PercentValue(steps.growth, i - 1) * steps.base * static_cast<double>(kTenth);
  const auto whole = static_cast<std::int64_t>(std::trunc(tenths));
  return steps.cap > 0 ? std::min<std::int64_t>(10 * whole, steps.cap) : 10 * whole;
}

// A row missing from the table counts as 0, which leaves its share to row 1.
float rateOf(const Table<DrawExcel>& rates, int row) {
  const auto found = rates.find(std::to_string(row));
  return found == rates.end() ? 0 : found->second.rate;
}

int rowsOf(SummonKind kind) { return kind == SummonKind::gear ? kGearRateRows : kRateRows; }

// Row 1 takes what the others leave of 100, in single precision and in this order:
// the hero, house and tower rows as 100 − (rate 12 + … + rate 1) + rate 1, the gear rows as 100 − rate 7 − … − rate 2.
float lowestPercent(SummonKind kind, const Table<DrawExcel>& rates, int rows) {
  if (kind == SummonKind::gear) {
    // Row 1's own rate is not read for gear: if rows 7 to 2 add up to 40, it gets 60. In the sum
    // below, row 1's rate is taken off and added back, so it cancels out but for rounding.
    float left = 100.0F;
    for (int r = rows; r >= 2; --r) left -= rateOf(rates, r);
    return left;
  }
  float sum = 0;
  for (int r = rows; r >= 1; --r) sum += rateOf(rates, r);
  return 100.0F - sum + rateOf(rates, 1);
}

}  // namespace

// Adds up the steps until the total reaches the count. A count equal to a threshold still belongs
// to the lower level: if the first step is 300, then 300 summons give level 1 and 301 give level
// 2. Steps beyond the cap no longer raise the level, only the threshold.
DrawLevel drawLevel(SummonKind kind, std::int64_t summoned) {
  const Steps& steps = stepsOf(kind);
  const std::int32_t cap = capOf(kind);
  std::int64_t total = 0;
  for (std::int32_t i = 1; i <= steps.count; ++i) {
    total += step(steps, i);
    if (total >= summoned) return {std::min(i, cap), total, i >= cap};
  }
  return {cap, total, true};
}

std::vector<OddsRow> oddsRows(SummonKind kind, std::int32_t level, const Table<DrawExcel>& rates) {
  std::vector<OddsRow> rows;
  const int count = rowsOf(kind);
  for (int r = count; r >= 1; --r) {
    const float percent = r == 1 ? lowestPercent(kind, rates, count) : rateOf(rates, r);
    // At level 5, row 12 stands for grade 16 and row 1 for grade 5. The number in the name is one
    // lower, so grade 16 is named "15".
    const std::int32_t grade = level + r - 1;
    if (kind != SummonKind::gear) {
      rows.push_back({fmt::format("{:02}", level + r - 2), grade, {}, percent});
      continue;
    }
    for (std::string_view type : kGearTypes)
      rows.push_back(
          {fmt::format("{:02}_{}", level + r - 2, type), grade, std::string(type), percent * kGearTypeShare});
  }
  return rows;
}

std::int32_t firstMergedGrade(SummonKind kind, std::int32_t level) {
  return level + (kind == SummonKind::gear ? kGearRateRows : kRateRows);
}

void armPicker(WeightedRandomization::WeightedRandomizer<int>& picker, SummonKind kind, std::int32_t level,
               std::int32_t bonus, const Table<DrawExcel>& rates) {
  // Weights left from an earlier summon would still be drawn. The base comes last, since makefull
  // fills up what the other rows leave.
  picker.ClearWeights();
  for (int r = rowsOf(kind); r >= 2; --r) picker.AddOrUpdateWeight(level + bonus + r - 1, rateOf(rates, r) * kPercent);
  const int base = level + bonus;
  picker.makefull(base);
  if (picker.CalculateAdjustedWeights()) return;
  const auto found =
      std::ranges::find_if(picker.weights(), [base](const auto& chance) { return chance.Value == base; });
  const float start = found == picker.weights().end() ? 0 : found->Weight;
  for (int ulps = 1; ulps <= kMostNudges; ++ulps)
    for (const float towards : {2.0F, 0.0F}) {
      float weight = start;
      // Each try starts again from the weight makefull gave, one step up, one down, then two up
      // and so on, so the smallest change that works is kept.
      for (int i = 0; i < ulps; ++i) weight = std::nextafter(weight, towards);
      picker.AddOrUpdateWeight(base, weight);
      if (picker.CalculateAdjustedWeights()) return;
    }
}

std::int32_t withinTable(SummonKind kind, std::int32_t grade) {
  const std::int32_t top = kind == SummonKind::heroes ? kTopHero
                           : kind == SummonKind::gear ? kTopGearRank
                                                      : kTopBuilding;
  // A hero summon at level 20 with a bonus of 2 can draw 20 + 2 + 12 − 1 = 33, which is held to
  // 32.
  return std::clamp(grade, 1, top);
}

std::optional<std::string> getTrasureDraw(const Table<TreasureExcel>& rows, const TreasureList& owned,
                                          const std::function<int(int count)>& randomIndex) {
  // Holds pointers to the names in `rows`, so no string is copied until one is picked. A name
  // lying in the bag three times is three times as likely under a uniform index.
  std::vector<const std::string*> bag;
  for (const auto& [key, row] : rows) {
    const auto held = owned.find(row.name);
    std::int64_t copies = row.max;
    if (held != owned.end()) copies = held->second.lv >= row.max ? 0 : std::int64_t{row.max} - held->second.h;
    for (std::int64_t i = 0; i < copies; ++i) bag.push_back(&row.name);
  }
  if (bag.empty()) return std::nullopt;
  return *bag[static_cast<std::size_t>(randomIndex(static_cast<int>(bag.size())))];
}

}  // namespace quelbrine
