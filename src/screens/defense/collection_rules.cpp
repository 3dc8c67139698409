/*
 * Works out which grades a collection lists, in what order, and what a level costs and yields,
 * from the arguments alone and without touching any record.
 */
#include "screens/defense/collection_rules.h"

#include <algorithm>
#include <cmath>

#include "core/tolvic_utils.h"
#include "screens/defense/defense_records.h"

namespace quelbrine {

namespace {
constexpr float kLevelCostGrowth = 9.6F;
constexpr float kLevelGrowth = 0.04F;  // the hero screens' growth per level
}  // namespace

// Owning up to 14 lists 15, owning 30 stays at 30, and owning none gives 12.
std::int32_t listedGrades(std::int32_t highestOwned) {
  const std::int32_t listed = highestOwned > 0 ? highestOwned + 1 : 0;
  return std::clamp(listed, kFewestListed, kTopGrade);
}

// With 5 listed and 2 and 4 owned, ownedFirst gives 4, 2, 5, 3, 1.
std::vector<std::int32_t> listOrder(std::int32_t listed, const std::set<std::int32_t>& owned, bool ownedFirst) {
  std::vector<std::int32_t> order;
  if (!ownedFirst) {
    for (std::int32_t key = 1; key <= listed; ++key) order.push_back(key);
    return order;
  }
  for (std::int32_t key = listed; key >= 1; --key)
    if (owned.contains(key)) order.push_back(key);
  for (std::int32_t key = listed; key >= 1; --key)
    if (!owned.contains(key)) order.push_back(key);
  return order;
}

std::int64_t levelUpCost(std::int32_t gold, std::int32_t level) {
  const auto growth = static_cast<float>(TolvicUtils::PercentValue(kLevelCostGrowth, level));
  const double cost = std::ceil(static_cast<double>(static_cast<float>(gold) * growth));
  // The cap is tested before the cast, because converting a double beyond the range of int64 is
  // undefined.
  return cost >= 9.0e18 ? INT64_MAX : static_cast<std::int64_t>(cost);
}

// Base 100 at level 25 doubles to 200; level 0 returns the whole part of the base.
std::int64_t grownStat(float base, std::int32_t level) {
  const auto grown = static_cast<double>(base * (kLevelGrowth * static_cast<float>(level) + 1));
  return grown >= 9.0e18 ? INT64_MAX : static_cast<std::int64_t>(grown);
}

std::string rowTitle(const std::string& translatedTitle, const std::string& key) {
  return translatedTitle + " " + std::to_string(variantOf(key));
}

}  // namespace quelbrine
