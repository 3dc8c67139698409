#include "engine/render/frame_pacer.h"

#include <thread>

namespace engine::render {

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / framesPerSecond))),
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
