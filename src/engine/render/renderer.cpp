#include "engine/render/renderer.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/gpu_texture.h"
#include "engine/render/window.h"

namespace engine::render {
namespace {

Uint8 byte(float unit) { return static_cast<Uint8>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

// Pages hold premultiplied pixels, so vertex colours are premultiplied too: the GPU multiplies the two.
SDL_Color premultiplied(const Color& c) { return {byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)}; }
SDL_Color straight(const Color& c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

SDL_Renderer* makeRenderer(SDL_Window* window) {
  if (SDL_Renderer* gpu = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return gpu;
  spdlog::warn("No GPU renderer ({}); drawing in software, slowly and with dark edges", SDL_GetError());
  if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return software;
  throw NoDisplayError(std::string("Cannot draw in the game's window: ") + SDL_GetError());
}

// Whether any of the run's triangles reaches into the drawable; those wholly outside it show nothing.
bool reachesIn(const DrawRun& run, const std::vector<SDL_Vertex>& vertices, const std::uint32_t* indices,
               const View& view) {
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (std::uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
    const SDL_FPoint& at = vertices[indices[i]].position;
    left = std::min(left, at.x), right = std::max(right, at.x);
    top = std::min(top, at.y), bottom = std::max(bottom, at.y);
  }
  return right > 0 && bottom > 0 && left < static_cast<float>(view.pixelWidth) &&
         top < static_cast<float>(view.pixelHeight);
}

const GpuTexture* gpuTexture(const Texture* texture) {
  if (!texture) return nullptr;
  const auto* gpu = dynamic_cast<const GpuTexture*>(&texture->loaded());
  if (!gpu) throw std::logic_error("A texture that the renderer did not make was drawn");
  return gpu;
}

}  // namespace

Renderer::Renderer(Window& window)
    : renderer_(makeRenderer(window.handle())),
      premultiplied_(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD)),
      // Light adds to what is there and leaves its coverage as it was.
      additive_(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                           SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD)) {
  // The software renderer takes no blend modes of ours. SDL's own stand in, on straight colours; the soft
  // edges of premultiplied pages then come out dark, but translucency still shows.
  if (SDL_SetRenderDrawBlendMode(renderer_, premultiplied_) != 0) {
    spdlog::warn("The {} renderer cannot blend premultiplied colours; soft edges will look dark", driverName());
    premultiplied_ = SDL_BLENDMODE_BLEND;
    additive_ = SDL_BLENDMODE_ADD;
    straightColours_ = true;
  }
  if (SDL_GL_GetCurrentContext()) flushGl_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
}

Renderer::~Renderer() {
  alive_.reset();
  SDL_DestroyRenderer(renderer_);
}

std::unique_ptr<Texture> Renderer::makeTexture(int width, int height) {
  return std::make_unique<GpuTexture>(renderer_, alive_, width, height);
}

std::unique_ptr<Texture> Renderer::makeTexture(int width, int height, const std::uint32_t* pixels) {
  return std::make_unique<GpuTexture>(renderer_, alive_, width, height, pixels);
}

std::unique_ptr<Texture> Renderer::makeTextureToFill(int width, int height) {
  return std::make_unique<GpuTexture>(renderer_, alive_, width, height, nullptr, GpuTexture::Content::ToFill);
}

View Renderer::view() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  return View::of(width, height);
}

void Renderer::clear(Color background) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
  SDL_RenderClear(renderer_);
}

void Renderer::draw(const DrawList& list) {
  const View view = this->view();
  vertices_.clear();
  vertices_.reserve(list.vertices().size());
  for (const Vertex& v : list.vertices()) {
    const Vec2 at = view.toPixels({v.x, v.y});
    vertices_.push_back({{static_cast<float>(at.x), static_cast<float>(at.y)},
                         straightColours_ ? straight(v.color) : premultiplied(v.color),
                         {v.u, v.v}});
  }
  // Signed and unsigned ints of one width may alias, and no index reaches 2^31.
  const int* indices = reinterpret_cast<const int*>(list.indices().data());

  // Every page not yet read is asked for before any is waited for, so that those a new scene needs at once are
  // read side by side.
  for (const DrawRun& run : list.runs())
    if (run.texture && !run.texture->isLoaded()) run.texture->prefetch();
  // What lies under a screen for now is read ahead too, to be in when the screen goes.
  for (const Texture* hidden : list.hiddenPages())
    if (!hidden->isLoaded()) hidden->prefetch();
  for (const DrawRun& run : list.runs()) {
    if (run.indexCount == 0 || (run.clip >= 0 && list.clips()[static_cast<std::size_t>(run.clip)].empty())) continue;
    // A page not yet read is not needed for what lies outside the view (a figure walking in): it is read ahead,
    // off the frame, and likely in by the time the figure comes into sight.
    if (run.texture && !run.texture->isLoaded() && !reachesIn(run, vertices_, list.indices().data(), view)) continue;
    applyClip(list, run.clip, view);
    const SDL_BlendMode blend = run.blend == Blend::Additive ? additive_ : premultiplied_;
    SDL_Texture* texture = nullptr;
    if (const GpuTexture* gpu = gpuTexture(run.texture)) {
      texture = gpu->handle();
      if (!texture) continue;  // a page whose renderer is gone
      SDL_SetTextureBlendMode(texture, blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    // SDL looks at every vertex it is handed, so each run is handed its own alone: the frame's whole list for each
    // of its runs grew with the square of what a screen of many labels draws.
    const auto [first, last] = std::minmax_element(indices + run.firstIndex, indices + run.firstIndex + run.indexCount);
    runIndices_.assign(indices + run.firstIndex, indices + run.firstIndex + run.indexCount);
    for (int& index : runIndices_) index -= *first;
    SDL_RenderGeometry(renderer_, texture, vertices_.data() + *first, *last - *first + 1, runIndices_.data(),
                       static_cast<int>(runIndices_.size()));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::applyClip(const DrawList& list, int clip, const View& view) {
  if (clip < 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& area = list.clips()[static_cast<std::size_t>(clip)];
  // Cut to the drawable first, so that a clip reaching far beyond it cannot overflow an int.
  const Rect shown = area.intersected(view.area());
  const Vec2 topLeft = view.toPixels({shown.min.x, shown.max.y});
  const Vec2 bottomRight = view.toPixels({shown.max.x, shown.min.y});
  const int left = static_cast<int>(std::lround(topLeft.x)), top = static_cast<int>(std::lround(topLeft.y));
  const SDL_Rect pixels{left, top, std::max(static_cast<int>(std::lround(bottomRight.x)) - left, 0),
                        std::max(static_cast<int>(std::lround(bottomRight.y)) - top, 0)};
  SDL_RenderSetClipRect(renderer_, &pixels);
}

void Renderer::fade(double opacity) {
  if (!(opacity > 0)) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, premultiplied_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, byte(static_cast<float>(opacity)));
  SDL_RenderFillRect(renderer_, nullptr);
}

void Renderer::present() {
  SDL_RenderPresent(renderer_);
  if (flushGl_) flushGl_();
}

void Renderer::finish() {
  Uint32 pixel = 0;
  const SDL_Rect corner{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void Renderer::screenshot(const std::filesystem::path& file) {
  const View view = this->view();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, view.pixelWidth, view.pixelHeight, 24, SDL_PIXELFORMAT_RGB24);
  if (!shot) throw std::runtime_error(std::string("Cannot take a screenshot: ") + SDL_GetError());
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
  const bool saved = read && IMG_SavePNG(shot, file.c_str()) == 0;
  SDL_FreeSurface(shot);
  if (!saved) throw std::runtime_error("Cannot write the screenshot " + file.string() + ": " + SDL_GetError());
}

std::vector<std::uint32_t> Renderer::readPixels() {
  const View view = this->view();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(view.pixelWidth) *
                                    static_cast<std::size_t>(view.pixelHeight));
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), view.pixelWidth * 4);
  return pixels;
}

const char* Renderer::driverName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
}

}  // namespace engine::render
