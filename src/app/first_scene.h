#pragma once

#include <string_view>

namespace app {

// The scene a run starts in: the title, which leads to the intro or the hub.
inline constexpr std::string_view kFirstScene = "Title";

}  // namespace app
