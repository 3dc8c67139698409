#pragma once

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

// The blend modes for premultiplied pixels: "normal" covers what lies below by the source's alpha,
// "additive" adds the source and keeps the alpha below. Both need a renderer that takes custom modes.
int premultipliedBlendMode(Blend blend);

// A GPU page of one SDL renderer: premultiplied RGBA, sampled smoothly. It may outlive its renderer, which
// frees the GPU side with itself; the page then draws and updates nothing.
class SdlTexture final : public Texture {
 public:
  SdlTexture(SDL_Renderer* renderer, std::weak_ptr<const bool> rendererAlive, int width, int height);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void update(const PixelRect& area, const std::uint32_t* pixels) override;

  // Null once the renderer is gone.
  SDL_Texture* native() const { return alive_.expired() ? nullptr : texture_; }
  // Whether this renderer took the premultiplied blend modes; when it did not, its own modes stand in.
  bool premultipliedBlending() const { return premultiplied_; }
  // Chooses the blend mode of the next drawing from this page.
  void useBlend(Blend blend) const;

 private:
  SDL_Texture* texture_ = nullptr;
  std::weak_ptr<const bool> alive_;
  int width_, height_;
  bool premultiplied_ = true;
  mutable int blend_ = -1;
};

}  // namespace engine::render
