/*
 * Fits the view to a drawable: its height sets the one scale, and sizes below 1 count as 1.
 */
#include "engine/render/view.h"

#include <algorithm>

#include "engine/view/view.h"

namespace engine::render {

View View::of(int pixelWidth, int pixelHeight) {
  const int width = std::max(pixelWidth, 1), height = std::max(pixelHeight, 1);
  return {width, height, height / view::viewSize({width, height}).y};
}

}  // namespace engine::render
