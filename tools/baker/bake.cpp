/*
 * Bakes one folder of art into PNG pages and an index, and checks across baked folders that no
 * sprite name occurs twice. bakeFolder resolves sheets and definitions into recipes, measures and
 * paints each one, packs the pictures and then writes the result. The lists built on the way run
 * parallel to the recipes: position i means the same sprite in pictures, boxes, tiles, names,
 * sources and spots.
 */
#include "baker/bake.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "baker/bake_error.h"
#include "baker/definitions.h"
#include "baker/page_packer.h"
#include "baker/painter.h"
#include "engine/render/atlas_index.h"

namespace baker {
namespace {

// A directory iterator promises no order. Sorting fixes the order of the definition files, on
// which it depends which definition replaces another.
std::vector<std::filesystem::path> filesOf(const std::filesystem::path& folder, const char* extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// From SVG units (y down, around the pivot) to the engine's (y up).
engine::Rect boxUp(const Box& b) { return {{b.x, 0.0 - (b.y + b.height)}, {b.x + b.width, 0.0 - b.y}}; }

}  // namespace

void bakeFolder(const std::filesystem::path& folder, const std::filesystem::path& out) {
  if (!std::filesystem::is_directory(folder)) throw BakeError(folder, 0, "is no folder of art");
  // The recipes' layers point into these sheets, so the vector must neither grow nor go away while
  // recipes are in use.
  std::vector<Sheet> sheets;
  for (const auto& file : filesOf(folder, ".svg")) sheets.push_back(readSheet(file));
  const std::vector<Recipe> recipes = collectRecipes(sheets, filesOf(folder, ".xml"));

  Painter painter;
  std::vector<Picture> pictures;
  std::vector<Box> boxes;
  std::vector<Tile> tiles;
  std::vector<std::string> names, sources;
  for (const Recipe& recipe : recipes) {
    // The box is measured first because painting needs it; the index needs it again further down.
    boxes.push_back(painter.boxOf(recipe));
    pictures.push_back(painter.paint(recipe, boxes.back()));
    tiles.push_back(recipe.tile);
    names.push_back(recipe.name);
    sources.push_back(recipe.file.string());
  }
  std::vector<Spot> spots;
  const std::vector<Picture> pages = packPages(pictures, tiles, names, sources, folder, spots);

  // Removing the whole folder also drops surplus pages when the new bake has fewer. From here to
  // the last statement `out` holds no index.
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  engine::render::AtlasIndex index;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::string file = "page" + std::to_string(i) + ".png";
    writePng(pages[i], out / file);
    index.pages.push_back({file, pages[i].width, pages[i].height});
  }
  // The rect is in page pixels, the box in units around the pivot. boxUp turns a box with y -10
  // and height 30 into min y -20 and max y 10; subtracting from 0.0 rather than negating gives 0,
  // not -0, for an edge on the pivot.
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const Slice& s = recipes[i].slice;
    index.sprites.push_back({recipes[i].name,
                             spots[i].page,
                             {spots[i].x, spots[i].y, pictures[i].width, pictures[i].height},
                             boxUp(boxes[i]),
                             {s.left, s.top, s.right, s.bottom}});
  }
  // The index goes last: the build takes it for the sign that the folder is baked.
  std::ofstream(out / engine::render::AtlasIndex::kFileName) << index.write();
}

void checkNames(const std::filesystem::path& baked) {
  std::vector<std::filesystem::path> indexes;
  for (const auto& entry : std::filesystem::directory_iterator(baked))
    if (std::filesystem::exists(entry.path() / engine::render::AtlasIndex::kFileName))
      indexes.push_back(entry.path() / engine::render::AtlasIndex::kFileName);
  std::sort(indexes.begin(), indexes.end());
  std::map<std::string, std::string> atlasOf;
  for (const auto& file : indexes) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string atlas = file.parent_path().filename().string();
    const engine::render::AtlasIndex index = engine::render::AtlasIndex::read(text.str(), file.string());
    // The pages come first in an index, then one line a sprite.
    int line = 1 + static_cast<int>(index.pages.size());
    for (const auto& sprite : index.sprites) {
      ++line;
      // emplace keeps the entry that is already there, so on a clash `first` still names the atlas
      // that had the sprite earlier.
      const auto [first, added] = atlasOf.emplace(sprite.name, atlas);
      if (!added)
        throw BakeError(
            file, line,
            "sprite " + sprite.name + " is also in the atlas " + first->second + "; sprite names are global");
    }
  }
}

}  // namespace baker
