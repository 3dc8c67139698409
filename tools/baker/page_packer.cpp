#include "baker/page_packer.h"

#include <cairo.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>

#include "baker/bake_error.h"

namespace baker {
namespace {

struct PageSize {
  int width, height;
};

// Page sizes from the smallest up, each twice the one before it.
std::vector<PageSize> pageSizes() {
  std::vector<PageSize> sizes;
  for (int side = kMinPageSize; side <= kMaxPageSize; side *= 2) {
    if (side > kMinPageSize) sizes.push_back({side, side / 2});
    sizes.push_back({side, side});
  }
  return sizes;
}

// Packs what is left at one page size; returns how many went in.
std::size_t packAt(PageSize size, std::vector<stbrp_rect>& rects) {
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(size.width));
  stbrp_context context;
  stbrp_init_target(&context, size.width, size.height, nodes.data(), size.width);
  stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
  return static_cast<std::size_t>(std::count_if(rects.begin(), rects.end(), [](auto& r) { return r.was_packed; }));
}

int wrapped(int at, int length, bool wraps) {
  if (wraps) return ((at % length) + length) % length;
  return std::clamp(at, 0, length - 1);
}

// Copies the picture with its padding filled from its edges (or, where it tiles, from its opposite edge).
void place(const Picture& picture, const Tile& tile, int left, int top, Picture& page) {
  for (int y = -kPadding; y < picture.height + kPadding; ++y) {
    const int from = wrapped(y, picture.height, tile.y);
    for (int x = -kPadding; x < picture.width + kPadding; ++x)
      page.pixels[static_cast<std::size_t>((top + y) * page.width + left + x)] =
          picture.pixels[static_cast<std::size_t>(from * picture.width + wrapped(x, picture.width, tile.x))];
  }
}

}  // namespace

std::vector<Picture> packPages(const std::vector<Picture>& pictures, const std::vector<Tile>& tiles,
                               const std::vector<std::string>& names, const std::filesystem::path& folder,
                               std::vector<Spot>& spots) {
  spots.assign(pictures.size(), {});
  std::vector<stbrp_rect> left;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int width = pictures[i].width + 2 * kPadding, height = pictures[i].height + 2 * kPadding;
    if (width > kMaxPageSize || height > kMaxPageSize)
      throw BakeError(folder, 0, names[i] + " is larger than a page of " + std::to_string(kMaxPageSize) + " pixels");
    left.push_back({static_cast<int>(i), width, height, 0, 0, 0});
  }
  std::vector<Picture> pages;
  while (!left.empty()) {
    const std::vector<PageSize> sizes = pageSizes();
    auto size = sizes.begin();
    while (size + 1 != sizes.end() && packAt(*size, left) < left.size()) ++size;
    packAt(*size, left);
    Picture page{size->width, size->height,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(size->width) * size->height, 0)};
    std::vector<stbrp_rect> rest;
    for (const stbrp_rect& r : left) {
      if (!r.was_packed) {
        rest.push_back(r);
        continue;
      }
      const auto i = static_cast<std::size_t>(r.id);
      spots[i] = {static_cast<int>(pages.size()), r.x + kPadding, r.y + kPadding};
      place(pictures[i], tiles[i], spots[i].x, spots[i].y, page);
    }
    pages.push_back(std::move(page));
    left = std::move(rest);
  }
  return pages;
}

void writePng(const Picture& picture, const std::filesystem::path& file) {
  // cairo only reads the pixels to write them.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.pixels.data())), CAIRO_FORMAT_ARGB32,
      picture.width, picture.height, picture.width * 4);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw BakeError(file, 0, std::string("cannot be written: ") + cairo_status_to_string(status));
}

}  // namespace baker
