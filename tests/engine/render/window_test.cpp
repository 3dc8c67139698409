/*
 * Checks that opening a window with neither an X11 nor a Wayland display throws NoDisplayError,
 * whether or not a video driver is asked for, and that its message gives the settings for drawing
 * offscreen.
 */
#include "engine/render/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/environment_change.h"

namespace engine::render {
namespace {

TEST(Window, WithoutADisplaySaysSoAndHowToDrawWithoutOne) {
  const support::EnvironmentChange noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
  // Left to choose, SDL would draw unseen; asked for a desktop, it finds none.
  for (const char* driver : {static_cast<const char*>(nullptr), "x11"}) {
    const support::EnvironmentChange asked("SDL_VIDEODRIVER", driver);
    try {
      Window window("test", 640, 360);
      // Reached only when the constructor did not throw; the driver's name tells what SDL picked.
      ADD_FAILURE() << "a window opened without a display, on " << SDL_GetCurrentVideoDriver();
    } catch (const NoDisplayError& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("No display"));
      EXPECT_THAT(error.what(), testing::HasSubstr("SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengl"));
    }
  }
}

}  // namespace
}  // namespace engine::render
