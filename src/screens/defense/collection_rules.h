#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace quelbrine {

// The rules of the house and tower collections, as the screens show them.
inline constexpr std::int32_t kTopGrade = 30;
inline constexpr std::int32_t kFewestListed = 12;
inline constexpr std::int32_t kMergeCopies = 5;

// How many grades the list shows: the highest owned one and the next, at least 12 and at most 30.
std::int32_t listedGrades(std::int32_t highestOwned);

// The order of the listed keys: owned ones first, highest first, then the rest highest first; or 1 up to N.
std::vector<std::int32_t> listOrder(std::int32_t listed, const std::set<std::int32_t>& owned, bool ownedFirst);

// The gold of the next level: ceil(gold × PercentValue(9.6, level)), the growth in single precision.
std::int64_t levelUpCost(std::int32_t gold, std::int32_t level);

// A value grown by its level: base × (0.04 × level + 1) in single precision, whole part.
std::int64_t grownStat(float base, std::int32_t level);

// "<title> <variant>": the keys 1, 2 and 3 of a model show 1, 2 and 3.
std::string rowTitle(const std::string& translatedTitle, const std::string& key);

}  // namespace quelbrine
