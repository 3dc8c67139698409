#pragma once

#include <filesystem>

namespace baker {

// Bakes the folder art/<atlas>/ (SVG sheets and XML definitions) into `out`: PNG pages and the index.
// Throws BakeError at the first fault; `out` then holds no index, so that the build tries again.
void bakeFolder(const std::filesystem::path& folder, const std::filesystem::path& out);

}  // namespace baker
