#pragma once

#include <chrono>
#include <functional>

namespace engine::render {

// Keeps frames to a steady rate on the real clock, sleeping in between rather than spinning. A frame that
// runs late starts the beat anew instead of hurrying the frames after it.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kFramesPerSecond = 40;

  explicit FramePacer(double framesPerSecond = kFramesPerSecond);
  // For tests: a clock and a sleep of their own.
  FramePacer(double framesPerSecond, std::function<Clock::time_point()> now,
             std::function<void(Clock::time_point)> sleepUntil);

  // Sleeps until the next frame is due; the real seconds since the previous call (or since the start).
  double wait();

 private:
  std::function<Clock::time_point()> now_;
  std::function<void(Clock::time_point)> sleepUntil_;
  Clock::duration period_;
  Clock::time_point last_, next_;
};

}  // namespace engine::render
