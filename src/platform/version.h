#pragma once

#include <string_view>

namespace platform {

// The build's version as the command line prints it.
inline constexpr std::string_view kGameVersionText = "1.6";

}  // namespace platform
