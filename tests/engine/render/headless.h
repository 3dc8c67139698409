#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/window.h"

// A window and renderer without a display, as the game draws headless.
class Headless : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "opengl", 0);
    window = std::make_unique<engine::render::Window>("test", kWidth, kHeight);
    renderer = std::make_unique<engine::render::Renderer>(*window);
  }

  // Memory order R, G, B, A.
  static int red(std::uint32_t pixel) { return static_cast<int>(pixel & 0xff); }
  static int green(std::uint32_t pixel) { return static_cast<int>((pixel >> 8) & 0xff); }
  static int blue(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xff); }

  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::Renderer> renderer;
};
