#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "baker/recipe.h"

using RsvgHandle = struct _RsvgHandle;

namespace baker {

// A sprite's pixels, premultiplied, one native-endian ARGB word a pixel (cairo's ARGB32), rows top to bottom.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};

// Draws recipes with librsvg, each layer through a handle of its own sheet and colours.
class Painter {
 public:
  Painter();
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // The recipe's box, or its ink rounded out to whole pixels (SVG units around the pivot, y down).
  Box boxOf(const Recipe& recipe);
  // The recipe drawn at its scale, cut to `box`.
  Picture paint(const Recipe& recipe, const Box& box);

 private:
  struct HandleDeleter {
    void operator()(RsvgHandle* handle) const;
  };
  using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

  // One handle per sheet and stylesheet: librsvg reads a stylesheet only as it loads the document.
  RsvgHandle* handle(const Layer& layer, const Recipe& recipe);

  std::map<std::pair<const Sheet*, std::string>, Handle> handles_;
};

}  // namespace baker
