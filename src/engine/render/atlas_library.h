#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/atlas_page.h"
#include "engine/render/sprite_frame.h"

namespace engine::render {

// Baked atlases in one folder: for each, an index `<atlas>.json` beside its pages. Sprite names are global:
// two atlases that hold the same name are an error. The index:
//   { "pages": [ { "file": "ui-0.png", "width": 1024, "height": 1024 } ],
//     "sprites": { "button": { "page": "ui-0.png", "rect": [x, y, w, h],
//                              "box": [left, bottom, right, top], "slice": [left, top, right, bottom] } } }
// rect is in page pixels (y down); box is in units around the pivot (y up); slice, in units, is optional.
class AtlasLibrary final : public SpriteSource {
 public:
  AtlasLibrary(std::filesystem::path folder, TextureMaker& maker);
  ~AtlasLibrary() override;

  // Reads an atlas's index, once; its pages load when first drawn. A missing or malformed index, a page or sprite
  // that it names twice, or an unsafe file name is a resources::ContentError that names the file.
  void load(std::string_view atlas);

  const SpriteFrame* findSprite(std::string_view name) const override;
  std::size_t spriteCount() const { return sprites_.size(); }
  std::size_t pagesLoaded() const;

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  struct Sprite {
    SpriteFrame frame;
    std::string atlas;
  };

  std::filesystem::path folder_;
  TextureMaker& maker_;
  std::vector<std::unique_ptr<AtlasPage>> pages_;
  std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
  std::unordered_set<std::string> atlases_;
};

}  // namespace engine::render
