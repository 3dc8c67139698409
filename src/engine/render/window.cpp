#include "engine/render/window.h"

#include <string_view>

namespace engine::render {
namespace {

// Small enough for any screen, large enough to read a 16-unit label.
constexpr int kMinWidth = 640, kMinHeight = 360;

std::string noDisplay(const char* reason) {
  return std::string("No display to open the game's window on (") + reason +
         "). Run it on a desktop, or headless with SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengl.";
}

// SDL falls back on a driver without a screen when it finds no display. Only one that was asked for by name
// may draw there: otherwise the game would run on, unseen.
bool withoutScreen(const char* driver) {
  const std::string_view chosen = driver ? driver : "";
  if (chosen != "offscreen" && chosen != "dummy") return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return !asked || chosen != asked;
}

}  // namespace

Window::Window(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplayError(noDisplay(SDL_GetError()));
  if (withoutScreen(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplayError(noDisplay("none was found"));
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplayError(noDisplay(reason.c_str()));
  }
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

}  // namespace engine::render
