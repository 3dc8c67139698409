/*
 * Holds one page of pixels as an SDL texture that can be updated in parts and drawn with normal or
 * additive blending. The constructor tries the custom premultiplied mode once, and the result
 * decides which modes useBlend picks from then on. Updating, blending and destruction reach the
 * texture through native(), which is null once the renderer's token has expired, so they then do
 * nothing.
 */
#include "engine/render/sdl_texture.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::render {
namespace {

// Premultiplied pixels as the page keeps them: R, G, B, A in memory, whatever the byte order.
constexpr Uint32 kPageFormat = SDL_PIXELFORMAT_RGBA32;

SDL_BlendMode fallbackMode(Blend blend) { return blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

}  // namespace

int premultipliedBlendMode(Blend blend) {
  if (blend == Blend::Additive)
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
  // Colour is already multiplied by alpha, so the source factor is one: 128 at alpha 128 over 100
  // gives 128 + 100 * 127 / 255, about 178.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SdlTexture::SdlTexture(SDL_Renderer* renderer, std::weak_ptr<const bool> rendererAlive, int width, int height)
    : alive_(std::move(rendererAlive)), width_(width), height_(height) {
  texture_ = SDL_CreateTexture(renderer, kPageFormat, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture_) throw std::runtime_error(std::string("Cannot make a page for drawing: ") + SDL_GetError());
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
  // Must be settled before useBlend, which chooses between custom and built-in modes by it.
  premultiplied_ =
      SDL_SetTextureBlendMode(texture_, static_cast<SDL_BlendMode>(premultipliedBlendMode(Blend::Normal))) == 0;
  useBlend(Blend::Normal);
  // A new page is clear, as its makers expect.
  const std::vector<std::uint32_t> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  update({0, 0, width, height}, clear.data());
}

SdlTexture::~SdlTexture() {
  // SDL_DestroyRenderer frees its textures too, so destroying this one after it would be a second
  // free.
  if (SDL_Texture* texture = native()) SDL_DestroyTexture(texture);
}

void SdlTexture::update(const PixelRect& area, const std::uint32_t* pixels) {
  SDL_Texture* texture = native();
  if (!texture || area.width <= 0 || area.height <= 0) return;
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  // The pitch is that of the area, not of the page: pixels holds the area's rows back to back, 64
  // bytes each for a width of 16.
  SDL_UpdateTexture(texture, &rect, pixels, area.width * static_cast<int>(sizeof(std::uint32_t)));
}

void SdlTexture::useBlend(Blend blend) const {
  SDL_Texture* texture = native();
  const int mode = premultiplied_ ? premultipliedBlendMode(blend) : fallbackMode(blend);
  // blend_ starts at -1, so the constructor's call gets through; later calls reach SDL only when
  // the mode changes.
  if (!texture || mode == blend_) return;
  SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(mode));
  blend_ = mode;
}

}  // namespace engine::render
