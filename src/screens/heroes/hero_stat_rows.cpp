/*
 * Turns computed hero stats into the level and text a stat row shows, for both the hero screen and
 * the other player's view. A caller finds the row's rule with statRow, passes it to shownStat with
 * the stats and the record, and may hand the result to levelAndValue. Nothing here changes the
 * record.
 */
#include "screens/heroes/hero_stat_rows.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "screens/heroes/screen_parts.h"

namespace quelbrine {

namespace {

// A value of exactly 100 still keeps its decimals.
constexpr double kWholeAbove = 100;
// Indexed by job number, so the order matters.
constexpr std::array<std::string_view, 5> kJobs{"직업 : 탱커", "직업 : 딜러", "직업 : 마법사", "직업 : 힐러",
                                                "직업 : 궁수"};

// Movement speed is read from origin_mspd.
double valueOf(HeroStat stat, const HeroStats& s) {
  switch (stat) {
    case HeroStat::hp:
      return s.MaxHealth;
    case HeroStat::atk:
      return s.atk;
    case HeroStat::def:
      return s.def;
    case HeroStat::crt:
      return s.crt;
    case HeroStat::crtpwr:
      return s.crtpwr;
    case HeroStat::skillpwr:
      return s.skillpwr;
    case HeroStat::pierce:
      return s.pierce;
    case HeroStat::avoid:
      return s.avoid;
    case HeroStat::aspd:
      return s.aspd;
    case HeroStat::mspd:
      return s.origin_mspd;
  }
  return 0;
}

}  // namespace

const StatRowInfo* statRow(std::string_view name) {
  for (const StatRowInfo& info : kStatRows)
    if (info.name == name) return &info;
  return nullptr;
}

ShownStat shownStat(const StatRowInfo& info, const HeroStats& stats, const CharData& record) {
  ShownStat shown{valueOf(info.stat, stats), record.*info.level, {}};
  // A chance of 1.2 shows as 100% at MaxLevel, which closes its upgrade button; exactly 1.0 keeps
  // its stored level.
  if (info.stat == HeroStat::crt && shown.value > 1.0) {
    shown.value = 1.0;
    shown.level = CharacterPopup::MaxLevel;
  }
  if (info.percent)
    shown.text = upToTwoDecimals(shown.value * 100) + "%";
  else
    shown.text = shown.value > kWholeAbove ? bigNumber(shown.value) : upToTwoDecimals(shown.value);
  return shown;
}

// Formats the value anew instead of using shown.text: plain numbers go through bigNumber at any
// size.
std::string levelAndValue(const StatRowInfo& info, const ShownStat& shown) {
  const std::string value = info.percent ? upToTwoDecimals(shown.value * 100) + "%" : bigNumber(shown.value);
  if (shown.level < CharacterPopup::MaxLevel) return fmt::format("Lv {0} : {1}", shown.level, value);
  return fmt::format("Lv Max : {0}", value);
}

std::string_view jobText(std::int32_t job) {
  return job >= 0 && job < static_cast<std::int32_t>(kJobs.size()) ? kJobs[static_cast<std::size_t>(job)]
                                                                   : std::string_view{};
}

}  // namespace quelbrine
