#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace engine::render {

// What the baker writes beside an atlas's pages: the pages and where each sprite lies on them.
struct AtlasIndex {
  static constexpr std::string_view kFileName = "index.txt";

  struct Page {
    std::string file;  // beside the index
    int width = 0, height = 0;
  };
  struct Sprite {
    std::string name;
    int page = 0;
    PixelRect area;  // on the page, rows top to bottom
    Rect box;        // in units around the pivot, y up
    Insets slice;
  };

  std::vector<Page> pages;
  std::vector<Sprite> sprites;

  std::string write() const;
  // Throws ContentError naming `file` and the line of the first fault.
  static AtlasIndex read(std::string_view text, const std::string& file);
};

}  // namespace engine::render
