#include "engine/render/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::render {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A clock that moves only when the pacer sleeps or a frame's work is done.
struct FakeTime {
  Clock::time_point now{};
  std::vector<Clock::time_point> sleptUntil;
  FramePacer pacer{40, [this] { return now; },
                   [this](Clock::time_point until) {
                     sleptUntil.push_back(until);
                     now = until;
                   }};
};

TEST(FramePacer, SleepsToFortyFramesASecondAndStartsAnewAfterAStall) {
  FakeTime time;
  for (int frame = 0; frame < 3; ++frame) {
    time.now += 10ms;  // the frame's work
    EXPECT_NEAR(time.pacer.wait(), 0.025, 1e-9);
  }
  ASSERT_EQ(time.sleptUntil.size(), 3u);
  EXPECT_EQ(time.sleptUntil[2] - Clock::time_point{}, 75ms);

  time.now += 200ms;  // a long frame: the next ones are not hurried to catch up
  EXPECT_NEAR(time.pacer.wait(), 0.2, 1e-9);
  time.now += 10ms;
  EXPECT_NEAR(time.pacer.wait(), 0.025, 1e-9);
  EXPECT_EQ(time.sleptUntil.size(), 4u);
}

}  // namespace
}  // namespace engine::render
