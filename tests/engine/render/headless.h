#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/window.h"

// The window and renderer of the whole test run, headless as the game draws without a display: 1280 × 720
// pixels, one a unit. They are never closed, since the GL driver leaks as it is unloaded.
inline engine::render::Renderer& headlessRenderer() {
  struct Screen {
    engine::render::Window window{"test", 1280, 720};
    engine::render::Renderer renderer{window};
  };
  static Screen* screen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "opengl", 0);
    return std::make_unique<Screen>().release();
  }();
  return screen->renderer;
}

class Headless : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  // Memory order R, G, B, A.
  static int red(std::uint32_t pixel) { return static_cast<int>(pixel & 0xff); }
  static int green(std::uint32_t pixel) { return static_cast<int>((pixel >> 8) & 0xff); }
  static int blue(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xff); }

  engine::render::Renderer* renderer = &headlessRenderer();
};
