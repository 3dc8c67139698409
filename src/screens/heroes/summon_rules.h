#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/tables.h"
#include "core/weighted_randomizer.h"

namespace quelbrine {

// DrawPopup.weapon: the gear type order of the summon, the gear screen's tabs and the odds rows.
inline constexpr std::array<std::string_view, 4> kGearTypes{"weapon", "shield", "helmet", "armor"};

enum class SummonKind { heroes = 0, gear = 1, houses = 2, towers = 3, treasures = 4 };

inline constexpr std::int32_t MaxLvlChar = 20, MaxLvlhouse = 18, MaxLvlGear = 9;
inline constexpr std::int32_t kTopHero = 32, kTopBuilding = 30, kTopGearRank = 18;

// The draw level of a kind from how many of it were summoned in all, with the threshold its bar counts to. Past
// the last threshold the level stays at its cap.
struct DrawLevel {
  std::int32_t level = 0;
  std::int64_t threshold = 0;
  bool capped = false;
};
DrawLevel drawLevel(SummonKind kind, std::int64_t summoned);

// A row of the odds panel: the grade it stands for (and for gear the type), its name in the grid and its chance in
// percent.
struct OddsRow {
  std::string name;
  std::int32_t grade = 0;
  std::string type;
  float percent = 0;
};
std::vector<OddsRow> oddsRows(SummonKind kind, std::int32_t level, const Table<DrawExcel>& rates);
// The first grade that a summon below the one of 100 cannot give: the odds panel's note names its letter.
std::int32_t firstMergedGrade(SummonKind kind, std::int32_t level);

// Arms the grade picker for a summon at `level` raised by `bonus`: rows 12 (gear 7) down to 2 of the table give
// grades level + bonus + r − 1, and level + bonus takes the rest. The base weight is nudged by the last bits when
// the picker's own total would miss 1.0 by rounding, so that every draw gives a grade.
void armPicker(WeightedRandomization::WeightedRandomizer<int>& picker, SummonKind kind, std::int32_t level,
               std::int32_t bonus, const Table<DrawExcel>& rates);

// A grade the tables do not reach counts as the top one.
std::int32_t withinTable(SummonKind kind, std::int32_t grade);

// DrawPopup.getTrasureDraw: a treasure key from the bag, in which each treasure lies as often as copies can still
// raise it; nothing when the bag is empty.
std::optional<std::string> getTrasureDraw(const Table<TreasureExcel>& rows, const TreasureList& owned,
                                          const std::function<int(int count)>& randomIndex);

}  // namespace quelbrine
