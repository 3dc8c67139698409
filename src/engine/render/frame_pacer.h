#pragma once

#include <chrono>

namespace engine::render {

// Keeps the game at a steady frame rate by sleeping out what is left of each frame. A frame that ran late
// starts the count afresh rather than being caught up with a burst of frames.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kFramesPerSecond = 40;

  explicit FramePacer(double framesPerSecond = kFramesPerSecond);

  // Sleeps until the next frame is due.
  void wait();
  // When the frame after one due at `due` starts, given that it is now `now`.
  Clock::time_point nextDue(Clock::time_point due, Clock::time_point now) const;

 private:
  Clock::duration period_;
  Clock::time_point due_;
};

}  // namespace engine::render
