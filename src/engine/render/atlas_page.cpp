/*
 * Loads a baked page's PNG on first need, checks its size against the index and uploads the pixels
 * into a texture from the maker. Updating and drawing share one path: both go through drawn(),
 * which fills loaded_ once and afterwards only returns it.
 */
#include "engine/render/atlas_page.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/resources/content_error.h"

namespace engine::render {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

AtlasPage::AtlasPage(TextureMaker& maker, std::filesystem::path file, std::string resourceName, int width, int height)
    : maker_(maker), file_(std::move(file)), resourceName_(std::move(resourceName)), width_(width), height_(height) {}

void AtlasPage::update(const PixelRect& area, const std::uint32_t* pixels) {
  // Called for its effect: loaded_ is null until then, and the PNG's pixels must go up before the
  // area written over them.
  drawn();
  loaded_->update(area, pixels);
}

const Texture& AtlasPage::drawn() const {
  if (loaded_) return *loaded_;
  const auto fail = [&](const std::string& why) { throw resources::ContentError({resourceName_, 0}, why); };
  const SurfacePointer read(IMG_Load(file_.c_str()), SDL_FreeSurface);
  if (!read) fail(std::string("cannot read the atlas page: ") + IMG_GetError());
  // Baked pages are premultiplied already: the bytes go up as they are, only reordered to R, G, B, A.
  const SurfacePointer rgba(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) fail(std::string("cannot convert the atlas page: ") + SDL_GetError());
  if (rgba->w != width_ || rgba->h != height_)
    fail("the atlas page is " + std::to_string(rgba->w) + " × " + std::to_string(rgba->h) + " pixels, its index says " +
         std::to_string(width_) + " × " + std::to_string(height_));
  std::unique_ptr<Texture> texture = maker_.makeTexture(width_, height_);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // Copied row by row, because a surface's pitch may be larger than width * 4 bytes, while the
  // vector has no gap between rows.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)],
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
  texture->update({0, 0, width_, height_}, pixels.data());
  // Kept only once filled: if making or filling the texture throws, loaded_ stays null and the
  // next draw starts again.
  loaded_ = std::move(texture);
  return *loaded_;
}

}  // namespace engine::render
