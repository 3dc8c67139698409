/*
 * Turns the gear a player owns and the stage reached into one random drop, then books that drop
 * into the same list. Keys are parsed to flat levels, the arithmetic runs on those levels, and the
 * result is written back as a key. bossGearDrop leaves the inventory as it is, so a drop counts
 * only after keepGearDrop has been given it.
 */
#include "stage/hub/gear_drop.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "core/saturating.h"

namespace quelbrine {

namespace {

constexpr std::array<std::string_view, 4> kGearTypes = {"weapon", "shield", "helmet", "armor"};
constexpr std::int32_t kLowestBest = 2, kBelowBest = 2, kSpread = 4, kHighestDrop = 10, kFreeLevels = 3;
constexpr std::int32_t kSubGrades = 3;
constexpr std::int64_t kStagesPerLevel = 8;

// The whole text must be one integer: empty text, trailing characters and a value beyond 32 bits
// all give none.
std::optional<std::int32_t> number(std::string_view text) {
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The level of a gear key, (class − 1) × 3 + sub-grade, with its type's index; none for a key of another shape.
std::optional<std::pair<std::size_t, std::int32_t>> levelOf(std::string_view key) {
  const auto first = key.find('_');
  const auto second = first == std::string_view::npos ? first : key.find('_', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto type = std::ranges::find(kGearTypes, key.substr(0, first));
  const auto grade = number(key.substr(first + 1, second - first - 1));
  const auto sub = number(key.substr(second + 1));
  if (type == kGearTypes.end() || !grade || !sub) return std::nullopt;
  return std::pair{static_cast<std::size_t>(type - kGearTypes.begin()), (*grade - 1) * kSubGrades + *sub};
}

}  // namespace

GearDrop bossGearDrop(const InvenList& inven, std::int64_t stage, const PickInt& pick) {
  std::array<std::int32_t, kGearTypes.size()> best;
  best.fill(kLowestBest);
  for (const auto& [key, item] : inven)
    if (const auto level = levelOf(item.f.value_or(key)))
      best[level->first] = std::max(best[level->first], level->second);

  const auto type = static_cast<std::size_t>(pick(0, static_cast<std::int32_t>(kGearTypes.size()) - 1));
  // With a best of 9 at stage 30, mx is 7 and cap is 4, so the level becomes 4 and the draw runs
  // from 0 to 4. Draws of 0 and 1 are raised to 2, which makes level 2 the likeliest.
  const std::int32_t mx = std::max(best[type] - kBelowBest, kLowestBest);
  const std::int64_t cap = stage / kStagesPerLevel + 1;
  std::int32_t level = mx <= kFreeLevels ? mx : static_cast<std::int32_t>(std::min<std::int64_t>(mx, cap));
  level = std::min(level, kHighestDrop);
  const std::int32_t w = std::max(pick(level - kSpread, level), kLowestBest);
  const std::int32_t grade = (w - 1) / kSubGrades + 1;
  // A multiple of three is the last sub-grade of its class: 6 gives "2_3" and 7 gives "3_1", which
  // levelOf reads back as 6 and 7.
  const std::int32_t sub = w % kSubGrades == 0 ? kSubGrades : w % kSubGrades;
  return {std::string(kGearTypes[type]) + "_" + std::to_string(grade) + "_" + std::to_string(sub), w};
}

void keepGearDrop(InvenList& inven, const GearDrop& drop) {
  if (auto owned = inven.find(drop.key); owned != inven.end()) {
    owned.value().have = saturatingAdd(owned->second.have, 1);
    return;
  }
  inven.emplace(drop.key, EquipmentData{.f = drop.key, .have = 1, .rank = drop.level});
}

}  // namespace quelbrine
