#pragma once

#include <filesystem>

#include "baker/painter.h"

namespace baker {

// Writes the bytes as they are: a baked page stays premultiplied.
void writePng(const std::filesystem::path& file, const Image& image);

}  // namespace baker
