#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "engine/render/frame_pacer.h"

namespace engine::render {
namespace {

TEST(Window, SaysSoWhenThereIsNoDisplay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto openWithoutDisplay = [] {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    try {
      Window window("no display", 640, 360);
    } catch (const NoDisplayError& error) {
      std::cerr << error.what() << std::endl;
      std::exit(3);
    }
    std::exit(0);
  };
  EXPECT_EXIT(openWithoutDisplay(), ::testing::ExitedWithCode(3), "No display to open the game's window on");
}

TEST(FramePacer, KeepsFortyFramesASecondWithoutCatchingUp) {
  using namespace std::chrono_literals;
  const FramePacer pacer;
  const FramePacer::Clock::time_point start{};
  EXPECT_EQ(pacer.nextDue(start, start + 10ms), start + 25ms);    // early: sleeps out the rest of the frame
  EXPECT_EQ(pacer.nextDue(start, start + 25ms), start + 25ms);    // on time
  EXPECT_EQ(pacer.nextDue(start, start + 200ms), start + 200ms);  // late: starts now, no burst of frames
}

}  // namespace
}  // namespace engine::render
