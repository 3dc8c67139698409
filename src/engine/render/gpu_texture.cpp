/*
 * Creates, fills and destroys one SDL texture. After construction it is reached through handle(),
 * so once the renderer is gone an update does nothing and the destructor frees nothing.
 */
#include "engine/render/gpu_texture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::render {

GpuTexture::GpuTexture(SDL_Renderer* renderer, std::weak_ptr<const bool> rendererAlive, int width, int height,
                       const std::uint32_t* pixels, Content content)
    // RGBA32 names the memory order R, G, B, A whatever the byte order of the machine.
    : texture_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height)),
      rendererAlive_(std::move(rendererAlive)),
      width_(width),
      height_(height) {
  if (!texture_) throw std::runtime_error(std::string("Cannot make a texture: ") + SDL_GetError());
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  if (pixels) {
    SDL_UpdateTexture(texture_, nullptr, pixels, width * 4);
    return;
  }
  if (content == Content::ToFill) return;
  // SDL leaves a new texture's contents undefined, so transparency has to be written explicitly.
  const std::vector<std::uint32_t> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  SDL_UpdateTexture(texture_, nullptr, clear.data(), width * 4);
}

GpuTexture::~GpuTexture() {
  // SDL has already destroyed the texture if its renderer is gone; destroying it here again would
  // touch freed memory.
  if (SDL_Texture* texture = handle()) SDL_DestroyTexture(texture);
}

void GpuTexture::update(const PixelRect& area, const std::uint32_t* pixels) {
  SDL_Texture* texture = handle();
  if (!texture) return;
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  // The pitch is that of the area, not the page: `pixels` holds the area's rows alone, packed
  // without gaps.
  SDL_UpdateTexture(texture, &rect, pixels, area.width * 4);
}

}  // namespace engine::render
