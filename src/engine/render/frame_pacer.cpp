#include "engine/render/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace engine::render {

FramePacer::FramePacer(double framesPerSecond)
    // A rate below one a second (or none) would make a period without end.
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1 / std::max(framesPerSecond, 1.0)))),
      due_(Clock::now()) {}

void FramePacer::wait() {
  due_ = nextDue(due_, Clock::now());
  std::this_thread::sleep_until(due_);
}

FramePacer::Clock::time_point FramePacer::nextDue(Clock::time_point due, Clock::time_point now) const {
  const Clock::time_point next = due + period_;
  return next < now ? now : next;
}

}  // namespace engine::render
