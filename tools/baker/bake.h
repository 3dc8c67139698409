#pragma once

#include <filesystem>

namespace baker {

// Bakes the folder art/<atlas>/ (SVG sheets and XML definitions) into `out`: PNG pages and the index.
// Throws BakeError at the first fault; `out` then holds no index, so that the build tries again.
void bakeFolder(const std::filesystem::path& folder, const std::filesystem::path& out);

// Sprite names are global: throws BakeError at the index line of a name that an earlier atlas (by folder
// name) of `baked` already holds.
void checkNames(const std::filesystem::path& baked);

}  // namespace baker
