#pragma once

#include <filesystem>
#include <vector>

#include "baker/packer.h"

namespace baker {

// Writes `out/page<N>.png` and `out/index.json`, the index last, and removes pages of an earlier bake.
void writeAtlas(const std::filesystem::path& out, const std::string& atlas, const std::vector<Picture>& pictures,
                const Pages& pages);

// Reads the indexes of all atlases and writes `out`: each sprite's atlas. A name baked in two atlases is an
// error at the place that drew it.
void writeCatalogue(const std::filesystem::path& out, const std::vector<std::filesystem::path>& indexes);

}  // namespace baker
