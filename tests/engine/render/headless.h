#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/window.h"

// The GL driver keeps some of what it allocates until the process ends. Once SDL has unloaded it, the leak
// check finds that memory unreachable and reports it as ours; pinned, it stays reachable.
inline void keepGlDriverLoaded() {
  static const bool pinned = [] {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    if (!egl) return false;
    Dl_info info{};
    void* symbol = dlsym(egl, "__egl_Main");
    if (symbol && dladdr(symbol, &info) && info.dli_fname) {
      const auto driver = std::filesystem::path(info.dli_fname).parent_path() / "dri" / "swrast_dri.so";
      dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE);
    }
    return true;
  }();
  (void)pinned;
}

// A window and renderer without a display, as the game draws headless.
class Headless : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override { open(kWidth, kHeight); }

  // Draws through GL as the game does; without it the test fails saying what is missing, and never passes on
  // a stand-in.
  void open(int width, int height) {
    keepGlDriverLoaded();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "opengl", 0);
    renderer.reset();
    window.reset();
    try {
      window = std::make_unique<engine::render::Window>("test", width, height);
      renderer = std::make_unique<engine::render::Renderer>(*window);
    } catch (const engine::render::NoDisplayError& error) {
      FAIL() << "No headless GL to draw with (packages libegl-mesa0, libgl1-mesa-dri): " << error.what();
    }
    ASSERT_STREQ(renderer->driverName(), "opengl") << "Drawn without GL; install libgl1-mesa-dri";
  }

  // Memory order R, G, B, A.
  static int red(std::uint32_t pixel) { return static_cast<int>(pixel & 0xff); }
  static int green(std::uint32_t pixel) { return static_cast<int>((pixel >> 8) & 0xff); }
  static int blue(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xff); }

  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::Renderer> renderer;
};
