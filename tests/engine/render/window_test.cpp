#include "engine/render/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/environment_change.h"

namespace engine::render {
namespace {

TEST(Window, WithoutADisplaySaysSoAndHowToDrawWithoutOne) {
  const support::EnvironmentChange desktop("SDL_VIDEODRIVER", "x11"), noScreen("DISPLAY", nullptr);
  try {
    Window window("test", 640, 360);
    FAIL() << "a window opened without a display";
  } catch (const NoDisplayError& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("No display"));
    EXPECT_THAT(error.what(), testing::HasSubstr("SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengl"));
  }
}

}  // namespace
}  // namespace engine::render
