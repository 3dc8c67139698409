#pragma once

#include <string_view>

namespace quelbrine {

// The hub's local preferences: repeat battle and the review answer in the tamper-evident store, the tips already
// shown in the plain one.
inline constexpr std::string_view kRepeatPreference = "repeat";
inline constexpr std::string_view kRatingPreference = "rating";
inline constexpr std::string_view kStageTipPreference = "stagetip";
inline constexpr std::string_view kBossTipPreference = "bosstip";
inline constexpr std::string_view kSkillTipPreference = "skilltip";

}  // namespace quelbrine
