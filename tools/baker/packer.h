#pragma once

#include <vector>

#include "baker/painter.h"

namespace baker {

constexpr int kPageSide = 4096;  // the largest page, in pixels
constexpr int kSmallestPage = 256;
constexpr int kPadding = 2;  // pixels repeated around each sprite, so that smooth sampling finds no neighbour

// Where a sprite's own pixels (not its padding) lie.
struct Placement {
  int page = 0, x = 0, y = 0;
};

struct Pages {
  std::vector<Image> pages;
  std::vector<Placement> placements;  // one for each picture, in order
};

// Packs the pictures onto as few pages as they need. Each is surrounded by copies of its edge pixels; a tile
// that repeats along x is surrounded on its left and right by its other end, so that its copies meet seamlessly.
Pages pack(const std::vector<Picture>& pictures);

}  // namespace baker
