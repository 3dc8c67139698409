#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "baker/sheet.h"

namespace baker {

// Class name to colour ("#rrggbb"), as a palette or a definition gives them.
using Colours = std::map<std::string, std::string>;

// Where a layer's drawing lies in the sprite's own SVG space (y down): x' = xx x + xy y + x0, y' = yx x + yy y + y0.
struct Placing {
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

  Placing operator*(const Placing& inner) const {
    return {xx * inner.xx + xy * inner.yx, yx * inner.xx + yy * inner.yx,      xx * inner.xy + xy * inner.yy,
            yx * inner.xy + yy * inner.yy, xx * inner.x0 + xy * inner.y0 + x0, yx * inner.x0 + yy * inner.y0 + y0};
  }
};

// One group of a sheet, drawn with its colours where the sprite wants it.
struct Layer {
  const Sheet* sheet = nullptr;
  const Group* group = nullptr;
  Placing placing;
  Colours colours;
};

// One sprite to bake: its layers back to front and how it is cut.
struct Recipe {
  std::string name;
  std::vector<Layer> layers;
  std::optional<Box> box;  // measured from the ink when not given
  Slice slice;
  Tile tile;
  double scale = kDefaultScale;
  std::filesystem::path file;  // where it was defined, for messages
  int line = 0;
  bool fromSet = false;  // made by a Set, which a later definition of the name replaces
};

}  // namespace baker
