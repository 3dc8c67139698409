#pragma once

#include <filesystem>

namespace platform {

// Where the device keeps its files: $XDG_DATA_HOME/quelbrine, or ~/.local/share/quelbrine when that variable is
// unset or not an absolute path, as the XDG base directory convention asks.
std::filesystem::path defaultDataFolder();

}  // namespace platform
