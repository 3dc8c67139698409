#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/progression.h"
#include "core/records.h"
#include "units/heroes/hero_stats.h"

namespace quelbrine {

// A stat row of the hero screen and of the other player's view: its name, its rule and how it is written.
struct StatRowInfo {
  std::string_view name;
  HeroStat stat;
  std::int32_t CharData::*level;
  bool percent;  // written as a percentage ("def", "crt", "pierce", "avoid")
};

inline constexpr std::array<StatRowInfo, 10> kStatRows{{
    {"atk", HeroStat::atk, &CharData::atk, false},
    {"hp", HeroStat::hp, &CharData::hp, false},
    {"def", HeroStat::def, &CharData::def, true},
    {"crt", HeroStat::crt, &CharData::crt, true},
    {"crtpwr", HeroStat::crtpwr, &CharData::crtpwr, false},
    {"skillpwr", HeroStat::skillpwr, &CharData::skillpwr, false},
    {"pierce", HeroStat::pierce, &CharData::pierce, true},
    {"avoid", HeroStat::avoid, &CharData::avoid, true},
    {"aspd", HeroStat::aspd, &CharData::aspd, false},
    {"mspd", HeroStat::mspd, &CharData::mspd, false},
}};

const StatRowInfo* statRow(std::string_view name);

struct ShownStat {
  double value = 0;
  std::int32_t level = 0;  // a critical chance past 1.0 counts as fully upgraded
  std::string text;        // as the hero screen writes it
};
ShownStat shownStat(const StatRowInfo& info, const HeroStats& stats, const CharData& record);

// "Lv 3 : 12.5%", "Lv Max : 1K 200": the other player's view writes level and value in one label.
std::string levelAndValue(const StatRowInfo& info, const ShownStat& shown);

// "직업 : 탱커" and the other four; empty for a job no text names.
std::string_view jobText(std::int32_t job);

}  // namespace quelbrine
