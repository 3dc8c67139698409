#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"

namespace engine::render {

class Window;

// Draws DrawLists into a window, run by run, with premultiplied-alpha and additive blending.
class Renderer final : public TextureMaker {
 public:
  explicit Renderer(Window& window);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  std::unique_ptr<Texture> makeTexture(int width, int height) override;
  std::unique_ptr<Texture> makeTexture(int width, int height, const std::uint32_t* pixels) override;
  std::unique_ptr<Texture> makeTextureToFill(int width, int height) override;

  // The view over the drawable as it is now, which follows the window's size.
  View view() const;

  void clear(Color background);
  // One SDL_RenderGeometry call a run; textures must have been made by this renderer.
  void draw(const DrawList& list);
  // Black over everything drawn so far, from 0 (none) to 1 (all black): the scene manager's fadeOpacity.
  void fade(double opacity);
  // Shows the frame and sets the GPU drawing it at once, so that what the CPU does next (pages uploaded, the next
  // frame's logic) overlaps the drawing; without a swap to a window (headless) nothing else would start it.
  void present();
  // Waits until the GPU has drawn all that was asked, by reading one pixel back.
  void finish();
  // What has been drawn since the last clear, as a PNG; throws with the reason when it cannot be written.
  void screenshot(const std::filesystem::path& file);
  // The drawable's pixels, rows top to bottom, in memory order R, G, B, A.
  std::vector<std::uint32_t> readPixels();

  const char* driverName() const;

 private:
  void applyClip(const DrawList& list, int clip, const View& view);

  SDL_Renderer* renderer_ = nullptr;
  // Read by the pages made here, which must not touch the GPU once the renderer is gone.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  SDL_BlendMode premultiplied_, additive_;
  bool straightColours_ = false;  // where SDL's own blend modes stand in for ours
  void (*flushGl_)() = nullptr;   // where the renderer draws through OpenGL
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> runIndices_;  // one run's indices, counted from its first vertex
};

}  // namespace engine::render
