#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/display_error.h"
#include "engine/render/sdl_texture.h"

namespace engine::render {
namespace {

Uint8 byte(float unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

SDL_Color premultiplied(const Color& c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return {byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a)};
}

SDL_Color straight(const Color& c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

const SdlTexture& gpuPage(const Texture& texture) {
  const auto* page = dynamic_cast<const SdlTexture*>(&texture.drawn());
  if (!page) throw std::logic_error("A page that this renderer did not make cannot be drawn by it");
  return *page;
}

}  // namespace

Renderer::Renderer(SDL_Window* window) : window_(window) {
  // SDL turns batching off when a driver is named, as the headless set-up does; the draw calls are ours to order.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) {
    spdlog::warn("No accelerated renderer ({}); drawing in software, slowly", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) throw DisplayUnavailable(std::string("Cannot draw into the window: ") + SDL_GetError());
  premultiplied_ =
      SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(premultipliedBlendMode(Blend::Normal))) == 0;
  if (!premultiplied_)
    spdlog::warn("The {} renderer cannot blend premultiplied pixels; soft edges will look dark", name());
}

Renderer::~Renderer() {
  alive_.reset();  // the pages still about must not touch what SDL frees now
  SDL_DestroyRenderer(renderer_);
}

std::string Renderer::name() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

std::unique_ptr<Texture> Renderer::makeTexture(int width, int height) {
  return std::make_unique<SdlTexture>(renderer_, alive_, width, height);
}

bool Renderer::beginFrame(Color background) {
  int width = 0, height = 0;
  const bool minimised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
  drawing_ = !minimised && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0;
  if (!drawing_) return false;
  mapping_ = ViewMapping::forPixels(width, height);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = -1;
  clipShut_ = false;
  const SDL_Color clear = premultiplied(background);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  return true;
}

void Renderer::draw(const DrawList& list) {
  if (!drawing_ || list.runs().empty()) return;
  vertices_.resize(list.vertices().size());
  const double scale = mapping_.pixelsPerUnit();
  const double centreX = mapping_.pixels.x / 2, centreY = mapping_.pixels.y / 2;
  std::transform(list.vertices().begin(), list.vertices().end(), vertices_.begin(), [&](const Vertex& v) {
    return SDL_Vertex{{static_cast<float>(centreX + v.x * scale), static_cast<float>(centreY - v.y * scale)},
                      premultiplied_ ? premultiplied(v.color) : straight(v.color),
                      {v.u, v.v}};
  });
  clip_ = kClipUnknown;  // clip indices belong to a list
  for (const DrawRun& run : list.runs()) drawRun(list, run);
  useClip(list, -1);
}

void Renderer::drawRun(const DrawList& list, const DrawRun& run) {
  if (run.indexCount < 3 || !useClip(list, run.clip)) return;
  SDL_Texture* texture = nullptr;
  if (run.texture) {
    const SdlTexture& page = gpuPage(*run.texture);
    page.useBlend(run.blend);
    texture = page.native();
    if (!texture) return;
  } else {
    const int mode = premultiplied_ ? premultipliedBlendMode(run.blend)
                                    : (run.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
  }
  // Unsigned and signed ints may alias, and a draw list holds far fewer than 2^31 vertices.
  const int* indices = reinterpret_cast<const int*>(list.indices().data()) + run.firstIndex;
  if (SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices,
                         static_cast<int>(run.indexCount)) != 0)
    spdlog::error("Drawing failed: {}", SDL_GetError());
}

bool Renderer::useClip(const DrawList& list, int clip) {
  if (clip == clip_) return !clipShut_;
  clip_ = clip;
  clipShut_ = false;
  if (clip < 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
  }
  const PixelRect area = mapping_.toPixels(list.clips()[static_cast<std::size_t>(clip)]);
  // SDL reads an empty rectangle as no clip at all.
  clipShut_ = area.width == 0 || area.height == 0;
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  if (!clipShut_) SDL_RenderSetClipRect(renderer_, &rect);
  return !clipShut_;
}

void Renderer::fade(double opacity) {
  if (!drawing_ || !(opacity > 0)) return;
  const int mode = premultiplied_ ? premultipliedBlendMode(Blend::Normal) : SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, byte(static_cast<float>(opacity)));
  SDL_RenderFillRect(renderer_, nullptr);
}

std::uint32_t Renderer::finish() {
  std::uint32_t pixel = 0;
  if (!drawing_) return pixel;
  const SDL_Rect corner{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
  return pixel;
}

std::vector<std::uint32_t> Renderer::readPixels(const PixelRect& area) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(area.width, 0)) *
                                    static_cast<std::size_t>(std::max(area.height, 0)));
  if (!drawing_ || pixels.empty()) return pixels;
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                           area.width * static_cast<int>(sizeof(std::uint32_t))) != 0)
    throw std::runtime_error(std::string("Cannot read the frame back: ") + SDL_GetError());
  return pixels;
}

void Renderer::screenshot(const std::filesystem::path& file) {
  if (!drawing_) throw std::runtime_error("There is no frame to take a picture of: the window is minimised");
  const int width = static_cast<int>(mapping_.pixels.x), height = static_cast<int>(mapping_.pixels.y);
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
  if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0 ||
      IMG_SavePNG(shot.get(), file.c_str()) != 0)
    throw std::runtime_error("Cannot write the picture " + file.string() + ": " + SDL_GetError());
}

void Renderer::present() {
  if (drawing_) SDL_RenderPresent(renderer_);
  drawing_ = false;
}

}  // namespace engine::render
