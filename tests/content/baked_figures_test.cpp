// The figures' skeletons find every sprite that they name in the atlases that the build baked from art/.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "engine/skeleton/skeleton_library.h"
#include "support/memory_texture.h"

namespace quelbrine {
namespace {

namespace fs = std::filesystem;

TEST(BakedFigures, EverySkeletonFindsItsSprites) {
  support::MemoryTextureMaker maker;
  const engine::render::Atlases atlases(engine::render::Atlases::besideBinary(), maker);
  engine::skeleton::SkeletonLibrary library(engine::resources::root(), atlases);
  int loaded = 0;
  for (const auto& entry : fs::recursive_directory_iterator(engine::resources::root() / "Skeletons")) {
    fs::path relative = fs::relative(entry.path(), engine::resources::root());
    if (entry.path().extension() != ".xml" || relative.string().starts_with("Skeletons/rigs/")) continue;
    const std::string path = relative.replace_extension().string();
    EXPECT_NO_THROW(library.load(path)) << path;
    ++loaded;
  }
  EXPECT_GT(loaded, 0);
  EXPECT_EQ(maker.made(), 0);  // finding sprites reads no page
}

}  // namespace
}  // namespace quelbrine
