#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/records.h"

namespace quelbrine {

// The gear a beaten boss may leave: a type drawn at random, a level up to four below the player's best of that type
// minus 2, held back to stage / 8 + 1 once that best reaches level 6, never above level 10.
struct GearDrop {
  std::string key;  // "{type}_{class}_{sub-grade}"
  std::int32_t level = 0;
};

// `pick(lo, hi)` draws an integer from lo to hi, both included.
using PickInt = std::function<std::int32_t(std::int32_t lo, std::int32_t hi)>;
GearDrop bossGearDrop(const InvenList& inven, std::int64_t stage, const PickInt& pick);

// Counts the drop into the owned gear: one more copy, or a new item of its rank.
void keepGearDrop(InvenList& inven, const GearDrop& drop);

}  // namespace quelbrine
