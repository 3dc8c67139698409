#pragma once

#include <filesystem>

// The game's content, found beside the test program as the game finds its own.
inline std::filesystem::path shippedResources() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "resources";
}
