#pragma once

#include <string_view>

namespace platform {

// The build's version, which the game compares with the newest published one.
inline constexpr float kGameVersion = 1.6f;
inline constexpr std::string_view kGameVersionText = "1.6";

}  // namespace platform
