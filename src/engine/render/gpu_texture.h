#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/render/texture.h"

namespace engine::render {

// A page held by the GPU, drawn with linear filtering. It may outlive its renderer (a glyph cache kept
// longer than the window): SDL frees the GPU side with the renderer, and the page then holds nothing.
class GpuTexture final : public Texture {
 public:
  // What a page holds as it is made: cleared to transparent unless it is given its pixels (width * height words),
  // or nothing set, for one whose pixels all come through update.
  enum class Content : std::uint8_t { Cleared, ToFill };
  GpuTexture(SDL_Renderer* renderer, std::weak_ptr<const bool> rendererAlive, int width, int height,
             const std::uint32_t* pixels = nullptr, Content content = Content::Cleared);
  ~GpuTexture() override;
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void update(const PixelRect& area, const std::uint32_t* pixels) override;

  // Null once the renderer is gone.
  SDL_Texture* handle() const { return rendererAlive_.expired() ? nullptr : texture_; }

 private:
  SDL_Texture* texture_;
  std::weak_ptr<const bool> rendererAlive_;
  int width_, height_;
};

}  // namespace engine::render
