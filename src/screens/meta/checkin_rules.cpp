/*
 * Derives the day-15 hero from the number of heroes summoned, by adding up capped steps until
 * their sum reaches that number.
 */
#include "screens/meta/checkin_rules.h"

#include <algorithm>

#include "core/tolvic_utils.h"

namespace quelbrine::meta {

namespace {

constexpr std::int32_t kLevels = 39;
constexpr float kStepRate = 30;
constexpr double kStepBase = 300;
constexpr float kStepScale = 0.1F;  // taken in single precision, as the step was always computed
constexpr std::int64_t kStepCap = 5000;
constexpr std::int32_t kHeroOffset = 9;

std::int64_t step(std::int32_t i) {
  // The fraction is cut before the factor 10, so steps are multiples of 10: a raw 47.9 gives 470,
  // and 501 gives 5010, capped to 5000.
  const double raw = TolvicUtils::PercentValue(kStepRate, i - 1) * kStepBase * static_cast<double>(kStepScale);
  return std::min<std::int64_t>(10 * static_cast<std::int64_t>(raw), kStepCap);
}

}  // namespace

std::int64_t checkInThreshold(std::int32_t level) {
  std::int64_t total = 0;
  // Levels below 1 give 0, those above 39 the total of 39.
  for (std::int32_t i = 1; i <= std::min(level, kLevels); ++i) total += step(i);
  return total;
}

std::int32_t checkInLevel(std::int64_t chardraw) {
  std::int64_t total = 0;
  for (std::int32_t i = 1; i <= kLevels; ++i) {
    total += step(i);
    // A count equal to the threshold still belongs to this level.
    if (total >= chardraw) return std::min(i, kMaxLvlChar);
  }
  return kMaxLvlChar;
}

std::string checkInHero(std::int64_t chardraw) { return std::to_string(checkInLevel(chardraw) + kHeroOffset); }

}  // namespace quelbrine::meta
