#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace support {

// A page that only keeps its pixels, for drawing without a GPU.
class MemoryTexture final : public engine::render::Texture {
 public:
  MemoryTexture(int width, int height, std::shared_ptr<int> alive = nullptr)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
        alive_(std::move(alive)) {
    if (alive_) ++*alive_;
  }
  ~MemoryTexture() override {
    if (alive_) --*alive_;
  }
  MemoryTexture(const MemoryTexture&) = delete;
  MemoryTexture& operator=(const MemoryTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void update(const engine::render::PixelRect& area, const std::uint32_t* pixels) override {
    ++updates_;
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x)
        pixels_[static_cast<std::size_t>((area.y + y) * width_ + area.x + x)] =
            pixels[static_cast<std::size_t>(y * area.width + x)];
  }

  // Premultiplied RGBA in memory order R, G, B, A.
  std::uint32_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  int updates() const { return updates_; }

 private:
  int width_, height_;
  std::vector<std::uint32_t> pixels_;
  int updates_ = 0;
  std::shared_ptr<int> alive_;  // the count of its maker's pages not yet released
};

class MemoryTextureMaker final : public engine::render::TextureMaker {
 public:
  using TextureMaker::makeTexture;
  std::unique_ptr<engine::render::Texture> makeTexture(int width, int height) override {
    ++made_;
    return std::make_unique<MemoryTexture>(width, height, alive_);
  }
  int made() const { return made_; }
  // How many of the pages made are not yet released.
  int alive() const { return *alive_; }

 private:
  int made_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace support
