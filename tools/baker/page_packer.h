#pragma once

#include <filesystem>
#include <vector>

#include "baker/painter.h"
#include "baker/sheet.h"

namespace baker {

// Clear pixels around each sprite on a page, filled with its own edges, so that smooth sampling at its rim
// never reaches a neighbour.
constexpr int kPadding = 2;
constexpr int kMinPageSize = 256, kMaxPageSize = 2048;
constexpr int kPageStep = 16;  // a page is cut to what it holds, rounded up to this

// Where one sprite's pixels went.
struct Spot {
  int page = 0, x = 0, y = 0;
};

// Packs the pictures onto as few pages as it can, each as small as it can be, keeping the pictures of one
// source file and name folder on one page where they fit; a strip's padding repeats its opposite edge where it tiles.
// Throws BakeError (naming `names[i]`) for a picture larger than a page.
std::vector<Picture> packPages(const std::vector<Picture>& pictures, const std::vector<Tile>& tiles,
                               const std::vector<std::string>& names, const std::vector<std::string>& sources,
                               const std::filesystem::path& folder, std::vector<Spot>& spots);

// Writes a page as a PNG (straight alpha, as the format wants).
void writePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace baker
