// The figures' skeletons find every sprite that they name in the atlases that the build baked from art/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/render/atlas_index.h"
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

// Every enemy and every hero is drawn from parts of several sheets; they are baked onto one page each, so that a
// fight against a few of them reads a few pages rather than every page that holds some kind of part.
TEST(BakedFigures, EachFiguresOwnPartsLieOnOnePage) {
  for (const char* atlas : {"enemies", "heroes"}) {
    const fs::path file = engine::render::Atlases::besideBinary() / atlas / engine::render::AtlasIndex::kFileName;
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    const auto index = engine::render::AtlasIndex::read(text.str(), file.string());
    ASSERT_GT(index.pages.size(), 1u) << atlas;  // else the rule would hold by itself
    std::map<std::string, std::set<int>> pagesOf;
    for (const auto& sprite : index.sprites) {
      const std::string family = sprite.name.substr(0, sprite.name.find('/'));
      if (family.starts_with("enemy") || family.starts_with("char")) pagesOf[family].insert(sprite.page);
    }
    EXPECT_GT(pagesOf.size(), 20u) << atlas;
    for (const auto& [family, pages] : pagesOf) EXPECT_EQ(pages.size(), 1u) << family;
  }
}

}  // namespace
}  // namespace quelbrine
