#pragma once

#include <map>
#include <string>

#include "engine/render/sprite_frame.h"
#include "support/memory_texture.h"

namespace engine::widgets {

// Sprites of flat colours on one memory page, each a 16 × 16 pixel square of it, with the boxes given.
class TestAtlas final : public render::SpriteSource {
 public:
  static constexpr int kCell = 16, kColumns = 8;

  // `rgba` is premultiplied, in memory order R, G, B, A.
  void add(const std::string& name, std::uint32_t rgba, Rect box, render::Insets slice = {}) {
    const int index = static_cast<int>(frames_.size());
    const int x = index % kColumns * kCell, y = index / kColumns * kCell;
    const std::vector<std::uint32_t> pixels(kCell * kCell, rgba);
    page_.update({x, y, kCell, kCell}, pixels.data());
    const double size = kCell * kColumns;
    frames_[name] = {&page_, {{x / size, y / size}, {(x + kCell) / size, (y + kCell) / size}}, box, slice};
  }
  const render::SpriteFrame* findSprite(std::string_view name) const override {
    const auto found = frames_.find(std::string(name));
    return found == frames_.end() ? nullptr : &found->second;
  }

 private:
  support::MemoryTexture page_{kCell * kColumns, kCell* kColumns};
  std::map<std::string, render::SpriteFrame> frames_;
};

}  // namespace engine::widgets
