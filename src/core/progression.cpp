/*
 * Computes hero progression: upgrade and promotion prices, kill levels, gear keys and ranks,
 * merging of copies, and the combat power. Prices and kill steps take their curves from
 * TolvicUtils::PercentValue and are cut to integers with a guard against huge values. The public
 * merges share mergeInto and differ in how they find the top, the next key and the new record. No
 * state is kept between calls; the merges change the map they are given.
 */
#include "core/progression.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/saturating.h"
#include "core/tolvic_utils.h"

namespace quelbrine {

namespace {

// The growth rates handed to PercentValue are percents, whereas the kPower ones below are plain
// factors per level: 0.042 × 100 + 1 = 5.2 at level 100.
constexpr float kGoldPriceGrowth = 9.6F;
constexpr float kRubyPriceGrowth = 3.0F;
constexpr float kKillStepGrowth = 40.0F;
constexpr std::int64_t kKillStepCap = 50'000;
constexpr float kPromotionGrowth = 100.0F;
constexpr std::int32_t kKillLevelsPerPromotion = 5;
constexpr std::int32_t kCopiesPerMerge = 5;
constexpr float kPowerLevelGrowth = 0.042F;
constexpr float kPowerPromotionGrowth = 0.3F;
constexpr float kPercent = 0.01F;
constexpr double kPowerScale = 2000.0;
constexpr std::int32_t kTopGearRank = 18;
constexpr std::int32_t kSubGrades = 3;

std::optional<std::int64_t> parseInteger(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "12a" and an empty text give none.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::int64_t wholePart(double value) {
  // Written as a negated less-than so that NaN is caught along with infinity and values too large
  // for the cast, which would be undefined.
  if (!(value < 9.2e18)) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(value);
}

// Copies go to the next key: m = have / 5 of them, leaving the remainder (possibly 0) in place.
template <typename Map, typename MakeRecord>
MergeOutcome mergeInto(Map& records, const std::string& key, bool top, const std::string& nextKey,
                       MakeRecord makeRecord) {
  // Must come before the rest: an unreadable gear key is passed as top, with nextKey equal to key.
  if (top) return MergeOutcome::top;
  auto found = records.find(key);
  if (found == records.end() || found->second.have < kCopiesPerMerge) return MergeOutcome::tooFew;
  // 13 copies give 13 / 5 = 2 for the next key and leave 13 − 10 = 3 here.
  std::int32_t merged = found->second.have / kCopiesPerMerge;
  found.value().have -= merged * kCopiesPerMerge;
  if (auto next = records.find(nextKey); next != records.end()) {
    next.value().have = saturatingAdd(next->second.have, merged);
  } else {
    records.emplace(nextKey, makeRecord(merged));
  }
  return MergeOutcome::merged;
}

std::string nextNumberKey(std::string_view key) { return std::to_string(parseInteger(key).value_or(0) + 1); }

template <typename Map>
MergeOutcome mergeGraded(Map& records, const std::string& key) {
  return mergeInto(records, key, key.find("30") != std::string::npos, nextNumberKey(key), [](std::int32_t have) {
    typename Map::mapped_type record{};
    record.have = have;
    record.l = 0;
    return record;
  });
}

// x + x × lv × value × 0.01, the factor in single precision.
double withTreasure(double x, const TreasureList& owned, const Table<TreasureExcel>& rows, std::string_view key) {
  auto treasure = owned.find(std::string(key));
  auto row = rows.find(std::string(key));
  if (treasure == owned.end() || row == rows.end()) return x;
  // Level 10 with value 2 makes 10 × 2 × 0.01 = 0.2, so an x of 50 becomes about 60.
  float factor = static_cast<float>(treasure->second.lv) * row->second.value * kPercent;
  return x + x * static_cast<double>(factor);
}

// d(i) = min(10 × whole part of (PercentValue(40, i) × 100 × 0.1), 50,000); the curve soon outgrows any integer.
std::int64_t killStep(std::int32_t level) {
  double tenths = TolvicUtils::PercentValue(kKillStepGrowth, level) * 100 * 0.1;
  // Compares with 5,000 before the cast, so huge, infinite or NaN values take the cap. Below it
  // the result is a multiple of 10: 123.7 gives 1,230.
  if (!(tenths < static_cast<double>(kKillStepCap / 10))) return kKillStepCap;
  return std::min(10 * wholePart(tenths), kKillStepCap);
}

}  // namespace

const std::array<std::string_view, kGradeCount> EquipmentPopup::Class_String = {
    "F",   "D", "C",  "B",   "A", "AA", "AAA", "S", "SS", "SSS", "U", "UU", "UUU", "L", "LL", "LLL", "R", "RR",
    "RRR", "M", "MM", "MMM", "Y", "YY", "YYY", "P", "PP", "PPP", "T", "TT", "TTT", "G", "GG", "GGG", "H", "HH",
    "HHH", "K", "KK", "KKK", "Q", "QQ", "QQQ", "X", "XX", "XXX", "W", "WW", "WWW", "V", "VV", "VVV", "Z"};

std::string_view gradeLetter(std::int64_t grade) {
  if (grade < 1 || grade > static_cast<std::int64_t>(kGradeCount)) return {};
  return EquipmentPopup::Class_String[static_cast<std::size_t>(grade - 1)];
}

float growthFactor(std::int32_t level) { return CharacterPopup::percentUpPercent * static_cast<float>(level) + 1.0F; }

// aspd and mspd are paid in rubies on the slower curve, the other stats in gold. The hero number
// multiplies the curve before the fraction is cut.
UpgradePrice upgradePrice(HeroStat stat, std::int32_t level, std::int32_t heroNumber) {
  bool rubies = stat == HeroStat::aspd || stat == HeroStat::mspd;
  double curve = TolvicUtils::PercentValue(rubies ? kRubyPriceGrowth : kGoldPriceGrowth, level);
  return {wholePart(heroNumber * curve), rubies ? Currency::rubies : Currency::gold};
}

bool levelCanRise(std::int32_t level) { return level < CharacterPopup::MaxLevel; }

std::int64_t killThreshold(std::int32_t level) {
  std::int64_t total = 0;
  // The sum includes the step of level itself; a negative level gives 0, and levels past 499 give
  // the total of 499.
  for (std::int32_t i = 0; i <= std::min(level, kKillLevels - 1); ++i) {
    total += killStep(i);
  }
  return total;
}

std::int32_t killLevel(std::int64_t kills) {
  std::int64_t total = 0;
  for (std::int32_t i = 0; i < kKillLevels; ++i) {
    total += killStep(i);
    // Reaching a threshold exactly keeps the hero on that level. The running total equals
    // killThreshold(i) without summing again from 0 for each level.
    if (total >= kills) return i;
  }
  // Beyond the last threshold the hero stays at the last level; promotions need far less.
  return kKillLevels - 1;
}

bool promotionOpen(std::int32_t promotions, std::int64_t kills) {
  // The first promotion needs kill level 5 × 1 = 5 and the sixth 5 × 6 = 30; after six it stays
  // closed.
  return promotions < kMaxPromotion && killLevel(kills) >= kKillLevelsPerPromotion * (promotions + 1);
}

std::int64_t promotionPrice(std::string_view rowIndex, std::int32_t promotions) {
  // Row "3" has the base 30 × 3 + 20 = 110; an unreadable index leaves 20.
  float base = 30.0F * static_cast<float>(parseInteger(rowIndex).value_or(0)) + 20.0F;
  return wholePart(static_cast<double>(base) * TolvicUtils::PercentValue(kPromotionGrowth, promotions));
}

std::string gearKey(std::string_view type, std::int32_t rank) {
  // A multiple of 3 is the last sub-grade of its class: rank 6 gives class 5 / 3 + 1 = 2 and
  // sub-grade 3, rank 7 gives class 3 and sub-grade 1.
  std::int32_t gearClass = rank < 2 ? 1 : (rank - 1) / kSubGrades + 1;
  std::int32_t subGrade = rank % kSubGrades == 0 ? kSubGrades : rank % kSubGrades;
  return fmt::format("{0}_{1}_{2}", type, gearClass, subGrade);
}

std::optional<GearGrade> gearGrade(std::string_view key) {
  auto first = key.find('_');
  auto second = key.find('_', first == std::string_view::npos ? first : first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
  auto gearClass = parseInteger(key.substr(first + 1, second - first - 1));
  auto subGrade = parseInteger(key.substr(second + 1));
  // The limit of 1000 keeps the rank within 999 × 3 + 1000 = 3997, but zeros pass: class 0,
  // sub-grade 0 gives −3, so a rank below 1 is possible.
  if (!gearClass || !subGrade || *gearClass < 0 || *subGrade < 0 || *gearClass > 1000 || *subGrade > 1000)
    return std::nullopt;
  return GearGrade{std::string(key.substr(0, first)),
                   static_cast<std::int32_t>((*gearClass - 1) * kSubGrades + *subGrade)};
}

MergeOutcome mergeHeroCopies(CharList& heroes, const std::string& key) {
  return mergeInto(heroes, key, key == "32", nextNumberKey(key), [](std::int32_t have) {
    CharData hero{};
    hero.have = have;
    return hero;
  });
}

MergeOutcome mergeGearCopies(InvenList& gear, const std::string& key) {
  auto grade = gearGrade(key);
  // A key without a readable grade counts as top, so its copies are not merged. Otherwise rank 3
  // moves on to rank 4, which turns class 1, sub-grade 3 into class 2, sub-grade 1.
  bool top = key.find("_6_3") != std::string::npos || !grade || grade->rank >= kTopGearRank;
  std::string next = grade ? gearKey(grade->type, grade->rank + 1) : key;
  std::int32_t nextRank = grade ? grade->rank + 1 : 0;
  return mergeInto(gear, key, top, next,
                   [&](std::int32_t have) { return EquipmentData{.f = next, .have = have, .rank = nextRank, .l = 0}; });
}

MergeOutcome mergeHouseCopies(HouseList& houses, const std::string& key) { return mergeGraded(houses, key); }
MergeOutcome mergeTowerCopies(TowerList& towers, const std::string& key) {
  return mergeInto(towers, key, key.find("30") != std::string::npos, nextNumberKey(key),
                   [](std::int32_t have) { return TowerData{.have = have, .xpos = 0, .l = 0}; });
}

double EquipmentPopup::getTotalStat(const UserData& userData, std::string_view herokey, const CharData& heroData,
                                    const InvenList& invenList, const TreasureList& treasureList,
                                    const Table<TreasureExcel>& treasureRows) {
  // An unreadable hero key makes n 0, so only worn gear adds to the power. With hero 1, levels and
  // promotions at 0, no treasures and no gear, the eight terms are 1 each and the result is 2000 ×
  // 8 = 16,000.
  auto n = static_cast<double>(parseInteger(herokey).value_or(0));
  auto growth = [](float rate, std::int32_t level) {
    return static_cast<double>(rate * static_cast<float>(level) + 1.0F);
  };
  auto term = [&](std::int32_t level) { return n * growth(kPowerLevelGrowth, level); };
  auto treasured = [&](double x, std::string_view key) { return withTreasure(x, treasureList, treasureRows, key); };
  double hp = treasured(term(heroData.hp), "1");
  // n × (0.3 × l + 1) × (0.042 × level + 1), multiplied left to right.
  double atk = treasured(n * growth(kPowerPromotionGrowth, heroData.l) * growth(kPowerLevelGrowth, heroData.atk), "2");
  double def = treasured(term(heroData.def), "3");
  double avoid = treasured(term(heroData.avoid), "4");
  double crt = treasured(term(heroData.crt), "5");
  double crtpwr = treasured(term(heroData.crtpwr), "6");
  double pierce = treasured(term(heroData.pierce), "7");
  double skillpwr = treasured(term(heroData.skillpwr), "10");

  auto worn = [&](const std::string& key) -> double {
    auto item = invenList.find(key);
    if (key.empty() || item == invenList.end()) return 0;
    return static_cast<double>((kPowerLevelGrowth * static_cast<float>(item->second.l) + 1.0F) *
                               static_cast<float>(item->second.rank));
  };
  // Added after the treasures, so these do not raise the gear's share. A worn item of rank 7 at
  // level 0 adds 7; an empty or unowned key adds 0.
  atk += worn(userData.wkey);
  hp += worn(userData.akey);
  def += worn(userData.skey);
  avoid += worn(userData.hkey);
  return kPowerScale * (hp + atk + def + avoid + crt + crtpwr + pierce + skillpwr);
}

}  // namespace quelbrine
