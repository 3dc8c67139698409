#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/window.h"

namespace engine::render {

// A window drawn without a display, through the GL renderer as the game would draw it. Tests that need one
// fail, rather than skip, when there is none.
class HeadlessWindow : public testing::Test {
 protected:
  void open(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    window.reset();
    try {
      window = std::make_unique<Window>(WindowOptions{"test", width, height});
    } catch (const DisplayUnavailable& error) {
      FAIL() << "No headless GL (install libegl-mesa0 and libgl1-mesa-dri): " << error.what();
    }
    ASSERT_EQ(window->renderer().name(), "opengl") << "The test needs the GL renderer, not a stand-in";
  }
  void SetUp() override { open(kWidth, kHeight); }

  Renderer& renderer() { return window->renderer(); }

  static constexpr int kWidth = 1280, kHeight = 720;
  std::unique_ptr<Window> window;
};

// Bytes of a frame's RGBA word.
inline int red(std::uint32_t pixel) { return static_cast<int>(pixel & 0xff); }
inline int green(std::uint32_t pixel) { return static_cast<int>(pixel >> 8 & 0xff); }
inline int blue(std::uint32_t pixel) { return static_cast<int>(pixel >> 16 & 0xff); }

}  // namespace engine::render
