/*
 * Lays pictures out on square trial pages, then copies them with their padding onto images cut to
 * the space used. Each round of pack looks for a side through packOnto, records where the fitted
 * pictures lie and leaves the others waiting for another page. A rectangle's id is its picture's
 * index throughout, which ties the packing back to the caller's order.
 */
#include "baker/packer.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace baker {

namespace {

void copyPadded(const Picture& picture, Image& page, const Placement& at) {
  const Image& image = picture.image;
  for (int y = -kPadding; y < image.height + kPadding; ++y)
    for (int x = -kPadding; x < image.width + kPadding; ++x) {
      // C++'s remainder keeps the sign, hence the added width: with a width of 10, x = -1 gives
      // (-1 + 10) % 10 = 9, the opposite edge.
      const int fromX =
          picture.sprite->tileX ? (x % image.width + image.width) % image.width : std::clamp(x, 0, image.width - 1);
      const int fromY = std::clamp(y, 0, image.height - 1);
      std::copy_n(image.at(fromX, fromY), 4,
                  &page.rgba[(static_cast<std::size_t>(at.y + y) * page.width + at.x + x) * 4]);
    }
}

struct Packing {
  std::vector<stbrp_rect> rects;
  bool all = true;
};

Packing packOnto(int side, const std::vector<Picture>& pictures, const std::vector<int>& which) {
  Packing packing;
  for (int index : which)
    packing.rects.push_back(
        {index, pictures[index].image.width + 2 * kPadding, pictures[index].image.height + 2 * kPadding, 0, 0, 0});
  // With as many nodes as the page is wide, stb can place rectangles at every x without rounding
  // their widths.
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(side));
  stbrp_context context;
  stbrp_init_target(&context, side, side, nodes.data(), side);
  packing.all = stbrp_pack_rects(&context, packing.rects.data(), static_cast<int>(packing.rects.size())) != 0;
  return packing;
}

}  // namespace

Pages pack(const std::vector<Picture>& pictures) {
  Pages result;
  result.placements.resize(pictures.size());
  std::vector<int> waiting(pictures.size());
  std::iota(waiting.begin(), waiting.end(), 0);

  while (!waiting.empty()) {
    // The smallest square that takes them all, else a full page and the rest on the next.
    int side = kSmallestPage;
    while (side < kPageSide && !packOnto(side, pictures, waiting).all) side *= 2;
    // The search stops at kPageSide without a trial there, so this packing may leave some out.
    const Packing packing = packOnto(side, pictures, waiting);

    const int page = static_cast<int>(result.pages.size());
    int width = 0, height = 0;
    waiting.clear();
    for (const stbrp_rect& rect : packing.rects) {
      if (!rect.was_packed) {
        waiting.push_back(rect.id);
        continue;
      }
      result.placements[rect.id] = {page, rect.x + kPadding, rect.y + kPadding};
      width = std::max(width, rect.x + rect.w);
      height = std::max(height, rect.y + rect.h);
    }
    // Nothing went in, so the waiting list would never shrink and the loop would not end.
    if (width == 0) throw std::logic_error("a sprite is larger than a page");

    Image& image = result.pages.emplace_back(Image{width, height, {}});
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    for (const stbrp_rect& rect : packing.rects)
      if (rect.was_packed) copyPadded(pictures[rect.id], image, result.placements[rect.id]);
  }
  return result;
}

}  // namespace baker
