#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

// How gold, rubies, kills and copies turn into hero power. Every rule reads records and tables and keeps nothing.
struct CharacterPopup {
  static constexpr float percentUpPercent = 0.04F;
  static constexpr std::int32_t MaxLevel = 200;
};

inline constexpr std::size_t kGradeCount = 53;
struct EquipmentPopup {
  static const std::array<std::string_view, kGradeCount> Class_String;

  // The combat power posted as the statistic "stat".
  static double getTotalStat(const UserData& userData, std::string_view herokey, const CharData& heroData,
                             const InvenList& invenList, const TreasureList& treasureList,
                             const Table<TreasureExcel>& treasureRows);
};

// The letter of a grade (hero number, gear rank, house or tower grade), 1-based; empty outside 1..53.
std::string_view gradeLetter(std::int64_t grade);

// g(L): the growth of an upgraded stat.
float growthFactor(std::int32_t level);

enum class HeroStat { hp, atk, def, crt, crtpwr, skillpwr, pierce, avoid, aspd, mspd };
enum class Currency { gold, rubies };
struct UpgradePrice {
  std::int64_t amount = 0;
  Currency currency = Currency::gold;
};
// The price of one more level of `stat` at `level`, for the current hero number `heroNumber`.
UpgradePrice upgradePrice(HeroStat stat, std::int32_t level, std::int32_t heroNumber);
bool levelCanRise(std::int32_t level);

// Kill levels: T(i) is the kill count that completes level i.
inline constexpr std::int32_t kKillLevels = 500;
std::int64_t killThreshold(std::int32_t level);
// The smallest level whose threshold holds `kills`; past the last threshold, the last level.
std::int32_t killLevel(std::int64_t kills);

inline constexpr std::int32_t kMaxPromotion = 6;
bool promotionOpen(std::int32_t promotions, std::int64_t kills);
std::int64_t promotionPrice(std::string_view rowIndex, std::int32_t promotions);

// Gear keys: "{type}_{class}_{sub-grade}", rank = (class − 1) × 3 + sub-grade.
struct GearGrade {
  std::string type;
  std::int32_t rank = 0;
};
std::string gearKey(std::string_view type, std::int32_t rank);
std::optional<GearGrade> gearGrade(std::string_view key);

enum class MergeOutcome { top, tooFew, merged };
MergeOutcome mergeHeroCopies(CharList& heroes, const std::string& key);
MergeOutcome mergeGearCopies(InvenList& gear, const std::string& key);
MergeOutcome mergeHouseCopies(HouseList& houses, const std::string& key);
MergeOutcome mergeTowerCopies(TowerList& towers, const std::string& key);

}  // namespace quelbrine
