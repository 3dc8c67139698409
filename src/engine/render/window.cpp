#include "engine/render/window.h"

#include <SDL.h>

namespace engine::render {
namespace {

constexpr const char* kHeadlessAdvice =
    "To draw without a display, set SDL_VIDEODRIVER=offscreen and SDL_RENDER_DRIVER=opengl.";

}  // namespace

Window::Window(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw DisplayUnavailable(std::string("There is no display to show the game on (") + SDL_GetError() + "). " +
                             kHeadlessAdvice);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayUnavailable("Cannot open the game's window (" + why + "). " + kHeadlessAdvice);
  }
  try {
    renderer_ = std::make_unique<Renderer>(window_);
  } catch (const DisplayUnavailable&) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw;
  }
}

Window::~Window() {
  renderer_.reset();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Window::size() const {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return {width, height};
}

Vec2 Window::pointToView(Vec2 point) const {
  const Vec2 points = size();
  return ViewMapping{points, viewUnitsFor(points)}.toUnit(point);
}

bool Window::minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

}  // namespace engine::render
