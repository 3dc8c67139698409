#include "baker/page_packer.h"

#include <cairo.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <map>
#include <string>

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

// The part of a page that the packed pictures cover, in whole steps: the rest would be blank memory on the GPU.
PageSize usedPart(const std::vector<stbrp_rect>& rects) {
  PageSize used{0, 0};
  for (const stbrp_rect& r : rects)
    if (r.was_packed) used = {std::max(used.width, r.x + r.w), std::max(used.height, r.y + r.h)};
  const auto roundUp = [](int length) { return (length + kPageStep - 1) / kPageStep * kPageStep; };
  return {roundUp(used.width), roundUp(used.height)};
}

// Whether a picture is larger than a page of the usual size.
bool large(const stbrp_rect& r) { return r.w > kUsualPageSize || r.h > kUsualPageSize; }

struct NextPage {
  std::vector<stbrp_rect> rects;
  int largestSide;  // of the page they may go on
};

// What goes on the next page: every group that fits together whole on a page of the usual size, so that what is
// drawn together (a region's layers, one figure's parts) loads as one page and a scene loads little that it does not
// show; else the groups with a picture larger than that which fit whole on the largest page; else as many of the
// first group's as fit, on pages of the usual size unless it has such a picture. A page is made a texture in one
// frame, at a cost that grows with its size: a group of small pictures is split over usual pages rather than held
// by one large page. Takes them from `waiting`.
NextPage nextPage(std::vector<std::vector<stbrp_rect>>& waiting) {
  for (const PageSize size : {PageSize{kUsualPageSize, kUsualPageSize}, PageSize{kMaxPageSize, kMaxPageSize}}) {
    std::vector<stbrp_rect> chosen;
    for (auto group = waiting.begin(); group != waiting.end();) {
      std::vector<stbrp_rect> trial = chosen;
      trial.insert(trial.end(), group->begin(), group->end());
      const bool allowed = size.width == kUsualPageSize || std::any_of(group->begin(), group->end(), large);
      if (allowed && packAt(size, trial) == trial.size()) {
        chosen = std::move(trial);
        group = waiting.erase(group);
      } else {
        ++group;
      }
    }
    if (!chosen.empty()) return {std::move(chosen), size.width};
  }
  std::vector<stbrp_rect> chosen = std::move(waiting.front());
  waiting.erase(waiting.begin());
  const bool needsLarge = std::any_of(chosen.begin(), chosen.end(), large);
  return {std::move(chosen), needsLarge ? kMaxPageSize : kUsualPageSize};
}

// "enemy7/arm_upper" belongs to "enemy7"; a name without a folder to none.
std::string familyOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash);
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
                               const std::vector<std::string>& names, const std::vector<std::string>& sources,
                               const std::filesystem::path& folder, std::vector<Spot>& spots) {
  spots.assign(pictures.size(), {});
  // A figure is assembled from parts of several sheets; grouped by its name's folder ("enemy7/") too, a scene that
  // shows a few figures loads a few pages instead of every page that holds some kind of part.
  std::map<std::pair<std::string, std::string>, std::vector<stbrp_rect>> groups;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int width = pictures[i].width + 2 * kPadding, height = pictures[i].height + 2 * kPadding;
    if (width > kMaxPageSize || height > kMaxPageSize)
      throw BakeError(folder, 0, names[i] + " is larger than a page of " + std::to_string(kMaxPageSize) + " pixels");
    groups[{sources[i], familyOf(names[i])}].push_back({static_cast<int>(i), width, height, 0, 0, 0});
  }
  std::vector<std::vector<stbrp_rect>> waiting;
  for (auto& [group, rects] : groups) waiting.push_back(std::move(rects));

  std::vector<Picture> pages;
  while (!waiting.empty()) {
    auto [left, largestSide] = nextPage(waiting);
    const std::vector<PageSize> sizes = pageSizes();
    auto size = sizes.begin();
    while (size + 1 != sizes.end() && (size + 1)->width <= largestSide && packAt(*size, left) < left.size()) ++size;
    packAt(*size, left);
    const PageSize used = usedPart(left);
    Picture page{used.width, used.height,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(used.width) * used.height, 0)};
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
    if (!rest.empty()) waiting.insert(waiting.begin(), std::move(rest));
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
