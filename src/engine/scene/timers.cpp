#include "engine/scene/timers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time/clocks.h"

namespace engine {
namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

std::int64_t later(std::int64_t now, std::int64_t delay) { return delay >= kNever - now ? kNever : now + delay; }

}  // namespace

void Timers::schedule(Component& owner, std::string_view message, const MessageHandler& handler, double delay,
                      double period) {
  std::int64_t periodNs = -1;
  if (period == 0 || (period > 0 && period < 1e-9))
    periodNs = Clocks::kStepNs;
  else if (period > 0)
    periodNs = Clocks::nanoseconds(period);  // NaN and infinity repeat never
  const std::int64_t delayNs = std::isnan(delay) ? kNever : std::max<std::int64_t>(0, Clocks::nanoseconds(delay));
  const std::int64_t now = clocks_.engineNanoseconds();
  timers_.emplace(When{later(now, delayNs), scheduled_++},
                  Timer{owner, &owner, std::string(message), &handler, periodNs});
}

void Timers::cancel(const Component& owner, std::string_view message) {
  std::erase_if(timers_,
                [&](const auto& entry) { return entry.second.key == &owner && entry.second.message == message; });
}

void Timers::cancel(const Component& owner) {
  std::erase_if(timers_, [&](const auto& entry) { return entry.second.key == &owner; });
}

bool Timers::pending(const Component& owner, std::string_view message) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const auto& entry) { return entry.second.key == &owner && entry.second.message == message; });
}

bool Timers::pending(const Component& owner) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const auto& entry) { return entry.second.key == &owner; });
}

void Timers::run() {
  const std::int64_t now = clocks_.engineNanoseconds();
  const std::uint64_t before = scheduled_;
  for (auto next = timers_.begin(); next != timers_.end() && next->first.first <= now;) {
    if (next->first.second >= before) {
      ++next;
      continue;
    }
    auto node = timers_.extract(next);
    Timer& timer = node.mapped();
    Component* owner = timer.owner.get();
    if (!owner) {
      next = timers_.lower_bound(node.key());
      continue;
    }
    const When when = node.key();
    const MessageHandler& handler = *timer.handler;
    if (timer.period >= 0 && timer.period != kNever) {
      node.key() = {later(when.first, timer.period), when.second};
      timers_.insert(std::move(node));
    }
    // The handler may cancel, schedule or destroy anything, this owner included.
    handler(*owner, nullptr);
    next = timers_.upper_bound(when);
  }
}

void Timers::dropGone() {
  std::erase_if(timers_, [](const auto& entry) { return !entry.second.owner; });
}

}  // namespace engine
