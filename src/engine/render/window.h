#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/render/display_error.h"
#include "engine/render/renderer.h"

struct SDL_Window;

namespace engine::render {

struct WindowOptions {
  std::string title = "Quelbrine";
  int width = 1280, height = 720;  // window points; a high-density screen draws more pixels than that
};

// The game's one window: resizable to any shape, drawn at its full pixel density, with its renderer.
// Without a display it cannot be made: then it throws DisplayUnavailable, which the game reports before it exits.
// Headless, SDL_VIDEODRIVER=offscreen with SDL_RENDER_DRIVER=opengl draws as a window would.
class Window {
 public:
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Renderer& renderer() { return *renderer_; }
  SDL_Window* native() const { return window_; }

  // In window points, as pointer positions come.
  Vec2 size() const;
  // Where a pointer at a window point is in view units.
  Vec2 pointToView(Vec2 point) const;
  bool minimised() const;
  void resize(int width, int height);

 private:
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;  // goes before the window
};

}  // namespace engine::render
