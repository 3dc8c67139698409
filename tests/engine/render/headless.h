#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "support/headless_gl.h"

// A window and renderer without a display, as the game draws headless.
class Headless : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640, kHeight = 360;

  void SetUp() override { open(kWidth, kHeight); }

  // Draws through GL as the game does; without it the test fails saying what is missing, and never passes on
  // a stand-in.
  void open(int width, int height) {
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

  // What has been drawn, as a PNG in the test's folder; QUELBRINE_SHOTS=FOLDER keeps a copy there to look at.
  std::filesystem::path shoot(const std::string& name) {
    const auto file = std::filesystem::path(::testing::TempDir()) / name;
    renderer->screenshot(file);
    if (const char* keep = std::getenv("QUELBRINE_SHOTS"))
      std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    return file;
  }

  // Memory order R, G, B, A.
  static int red(std::uint32_t pixel) { return static_cast<int>(pixel & 0xff); }
  static int green(std::uint32_t pixel) { return static_cast<int>((pixel >> 8) & 0xff); }
  static int blue(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xff); }

  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::Renderer> renderer;
};
