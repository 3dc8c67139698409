#include "engine/render/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, SpacesFramesAFortiethOfASecondApartAndStartsAnewWhenLate) {
  const FramePacer pacer;
  const Clock::time_point due{1s};
  // Done early: the next frame waits for its turn, 25 ms after the last.
  EXPECT_EQ(pacer.nextDue(due, due + 10ms), due + 25ms);
  // Done late: the next frame starts at once, and the ones after count from it, without a burst.
  EXPECT_EQ(pacer.nextDue(due, due + 90ms), due + 90ms);
  EXPECT_EQ(pacer.nextDue(due + 90ms, due + 95ms), due + 115ms);
}

TEST(FramePacer, ARateOfNothingStillPacesAtOneFrameASecond) {
  const FramePacer pacer(0);
  const Clock::time_point due{1s};
  EXPECT_EQ(pacer.nextDue(due, due), due + 1s);
}

}  // namespace
}  // namespace engine::render
