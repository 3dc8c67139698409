#pragma once

#include <string_view>

namespace app {

// The scene a run starts in. The title takes this place once it exists; until then the showcase of the
// engine's widgets stands in.
inline constexpr std::string_view kFirstScene = "Showcase";

}  // namespace app
