/*
 * Keeps one flat list of named countdowns, where starting a timer first drops its namesake. Time
 * is taken off the whole list before the due callbacks run.
 */
#include "battle/battle_timers.h"

#include <algorithm>

namespace quelbrine {

void BattleTimers::after(std::string name, double seconds, Callback callback) {
  every(std::move(name), seconds, seconds, 1, std::move(callback));
}

void BattleTimers::every(std::string name, double first, double period, int steps, Callback callback) {
  cancel(name);
  timers_.push_back({std::move(name), first, period, steps, std::move(callback)});
}

void BattleTimers::cancel(const std::string& name) {
  std::erase_if(timers_, [&](const Timer& timer) { return timer.name == name; });
}

bool BattleTimers::running(const std::string& name) const {
  return std::ranges::any_of(timers_, [&](const Timer& timer) { return timer.name == name; });
}

void BattleTimers::advance(double engineSeconds, double speed) {
  double passed = engineSeconds * std::max(0.0, speed);
  if (passed <= 0) return;
  for (Timer& timer : timers_) timer.left -= passed;
  // A callback may start, replace or cancel timers: run one due timer at a time, the earliest first.
  for (;;) {
    auto due = std::ranges::min_element(timers_, {}, &Timer::left);
    // The tolerance ends a countdown left with a rounding remainder, as when 0.1 is taken ten
    // times from 1.
    if (due == timers_.end() || due->left > 1e-9) return;
    // Copied and called last, since the callback may erase this timer or make the vector move its
    // elements.
    Callback callback = due->callback;
    if (due->steps > 0) --due->steps;
    if (due->steps == 0) {
      timers_.erase(due);
    } else {
      // Adding the period keeps the overshoot: −0.25 left with a period of 1 gives 0.75.
      due->left += due->period;
    }
    callback();
  }
}

}  // namespace quelbrine
