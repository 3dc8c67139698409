#pragma once

#include <string_view>

#include "engine/geometry.h"

namespace engine::render {

class Texture;

// Nine-slice borders in units, measured inwards from each edge.
struct Insets {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// One baked sprite: where it lies on its page and how large it is drawn.
struct SpriteFrame {
  const Texture* page = nullptr;
  Rect uv;       // 0..1 on the page; v grows downwards on the page
  Rect box;      // natural extent in units around the pivot (origin), y up
  Insets slice;  // empty for a plain sprite
};

// Finds baked sprites by their global name; null when there is none.
class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  virtual const SpriteFrame* findSprite(std::string_view name) const = 0;
  // Wants every page of the atlas of that name (Texture::want): a scene that surely draws from all of them asks
  // for them as it is built. False when there is no such atlas.
  virtual bool wantAtlas(std::string_view /*name*/) const { return false; }
};

}  // namespace engine::render
