#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/view_mapping.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Vertex;

namespace engine::render {

// Draws draw lists into a window through SDL's renderer, view units mapped to the window's pixels by the
// view rule. Its pages are premultiplied; vertex colours, which are straight, are premultiplied on the way.
// A frame: beginFrame, draw (any number of lists), fade, then finish or screenshot if wanted, then present.
class Renderer final : public TextureMaker {
 public:
  // Throws DisplayUnavailable when the window can take no renderer.
  explicit Renderer(SDL_Window* window);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // SDL's name for the kind of renderer, such as "opengl".
  std::string name() const;
  // False only on a renderer that cannot blend premultiplied pixels, whose soft edges then come out dark.
  bool premultipliedBlending() const { return premultiplied_; }

  std::unique_ptr<Texture> makeTexture(int width, int height) override;

  // Starts a frame at the window's drawable size, cleared to `background`. A minimised window or one without
  // area draws nothing: then this is false, and the rest of the frame does nothing.
  bool beginFrame(Color background);
  const ViewMapping& mapping() const { return mapping_; }

  // One SDL geometry call per run, cut to the run's clip.
  void draw(const DrawList& list);
  // Black over the whole frame, 0 (none) to 1 (all black): a scene change's fade.
  void fade(double opacity);
  // Makes the GPU finish what was drawn by reading one pixel back, so that a frame's time can be measured.
  std::uint32_t finish();
  // Pixels of the frame drawn so far, premultiplied RGBA words as on a page, rows top to bottom.
  std::vector<std::uint32_t> readPixels(const PixelRect& area);
  // Writes the frame drawn so far as a PNG; before present(). Throws std::runtime_error on failure.
  void screenshot(const std::filesystem::path& file);
  void present();

 private:
  // False when the clip lets nothing through.
  bool useClip(const DrawList& list, int clip);
  void drawRun(const DrawList& list, const DrawRun& run);

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  bool premultiplied_ = true;
  bool drawing_ = false;
  ViewMapping mapping_;
  static constexpr int kClipUnknown = -2;
  int clip_ = kClipUnknown;
  bool clipShut_ = false;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine::render
