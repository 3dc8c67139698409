#pragma once

#include <SDL.h>

#include "engine/render/texture.h"

namespace engine::render {

// A page held by the GPU, drawn with linear filtering.
class GpuTexture final : public Texture {
 public:
  GpuTexture(SDL_Renderer* renderer, int width, int height);
  ~GpuTexture() override;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void update(const PixelRect& area, const std::uint32_t* pixels) override;

  SDL_Texture* handle() const { return texture_; }

 private:
  SDL_Texture* texture_;
  int width_, height_;
};

}  // namespace engine::render
