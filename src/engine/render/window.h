#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace engine::render {

// There is no display to open a window on; the game says so and exits.
class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's one window: resizable, drawn at its full pixel size on high-density screens.
class Window {
 public:
  // Throws NoDisplayError when there is no display (or headless driver) to open it on.
  Window(const std::string& title, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  // A minimised game runs on and draws nothing.
  bool minimized() const;

 private:
  SDL_Window* window_ = nullptr;
};

}  // namespace engine::render
