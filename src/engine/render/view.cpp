#include "engine/render/view.h"

#include <algorithm>

namespace engine::render {

View View::of(int pixelWidth, int pixelHeight) {
  const int width = std::max(pixelWidth, 1), height = std::max(pixelHeight, 1);
  return {width, height, std::min(width / kMinViewWidth, height / kMinViewHeight)};
}

}  // namespace engine::render
