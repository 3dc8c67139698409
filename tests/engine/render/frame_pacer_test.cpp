#include "engine/render/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine::render {
namespace {

TEST(FramePacer, KeepsFortyFramesASecondWithoutCatchingUp) {
  using namespace std::chrono_literals;
  const FramePacer pacer;
  const FramePacer::Clock::time_point start{};
  EXPECT_EQ(pacer.nextDue(start, start + 10ms), start + 25ms);    // early: sleeps out the rest of the frame
  EXPECT_EQ(pacer.nextDue(start, start + 25ms), start + 25ms);    // on time
  EXPECT_EQ(pacer.nextDue(start, start + 200ms), start + 200ms);  // late: starts now, no burst of frames
}

TEST(FramePacer, ARateOfNothingStillPacesAtOneFrameASecond) {
  using namespace std::chrono_literals;
  const FramePacer pacer(0);
  const FramePacer::Clock::time_point start{};
  EXPECT_EQ(pacer.nextDue(start, start), start + 1s);
}

}  // namespace
}  // namespace engine::render
