#include "engine/render/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine::render {

FramePacer::FramePacer(double framesPerSecond)
    : FramePacer(
          framesPerSecond, [] { return Clock::now(); },
          [](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}

FramePacer::FramePacer(double framesPerSecond, std::function<Clock::time_point()> now,
                       std::function<void(Clock::time_point)> sleepUntil)
    : now_(std::move(now)),
      sleepUntil_(std::move(sleepUntil)),
      period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1 / std::max(framesPerSecond, 1.0)))),
      last_(now_()),
      next_(last_ + period_) {}

double FramePacer::wait() {
  Clock::time_point now = now_();
  if (now < next_) {
    sleepUntil_(next_);
    now = now_();
  }
  next_ = now - next_ > period_ ? now + period_ : next_ + period_;
  const std::chrono::duration<double> elapsed = now - last_;
  last_ = now;
  return elapsed.count();
}

}  // namespace engine::render
