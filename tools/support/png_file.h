#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/software_canvas.h"

namespace support {

// A part of a picture, in its pixels.
struct Cut {
  int left = 0, top = 0, width = 0, height = 0;
};

// Writes the cut of the canvas (all of it by default) as a PNG; false with SDL's error when that fails.
inline bool writePng(const SoftwareCanvas& canvas, const char* path, Cut cut = {}) {
  if (cut.width == 0 && cut.height == 0) cut = {0, 0, canvas.width(), canvas.height()};
  const std::vector<std::uint8_t> all = canvas.straightRgba();
  cut.left = std::clamp(cut.left, 0, canvas.width() - 1);
  cut.top = std::clamp(cut.top, 0, canvas.height() - 1);
  cut.width = std::clamp(cut.width, 1, canvas.width() - cut.left);
  cut.height = std::clamp(cut.height, 1, canvas.height() - cut.top);
  std::vector<std::uint8_t> bytes;
  for (int y = cut.top; y < cut.top + cut.height; ++y) {
    const auto row = all.begin() + (static_cast<std::ptrdiff_t>(y) * canvas.width() + cut.left) * 4;
    bytes.insert(bytes.end(), row, row + static_cast<std::ptrdiff_t>(cut.width) * 4);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), cut.width, cut.height, 32, cut.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  const bool written = surface && IMG_SavePNG(surface, path) == 0;
  SDL_FreeSurface(surface);
  return written;
}

}  // namespace support
