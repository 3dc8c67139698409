/*
 * Keeps calls in a map sorted by due time and then by a running number, so that run() works from
 * the front and calls due together keep the order of scheduling. schedule() and scheduleDestroy()
 * both go through add(), which turns seconds into a due time on the engine clock. An entry knows
 * its owner twice: the lifetime decides whether a call may run, the address serves cancel() and
 * pending().
 */
#include "engine/scene/timers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/object.h"
#include "engine/time/clocks.h"

namespace engine {
namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

// Stops at kNever instead of overflowing; now must not be negative, or the subtraction itself
// would overflow.
std::int64_t later(std::int64_t now, std::int64_t delay) { return delay >= kNever - now ? kNever : now + delay; }

}  // namespace

// The handler is held by reference, so it must outlive the timer.
void Timers::schedule(Component& owner, std::string_view message, const MessageHandler& handler, double delay,
                      double period) {
  // The owner's lifetime is checked before every call, so the plain pointer is never used after it went.
  add(
      owner.lifetime(), &owner, message, [&handler, component = &owner] { handler(*component, nullptr); }, delay,
      period);
}

void Timers::scheduleDestroy(Object& object, double delay) {
  add(
      object.lifetime(), &object, "", [target = &object] { target->destroy(); }, delay, -1);
}

void Timers::add(std::shared_ptr<const Lifetime> owner, const void* key, std::string_view message,
                 std::function<void()> call, double delay, double period) {
  if (!owner->alive) return;
  std::int64_t periodNs = -1;
  // A period that came out as 0 ns would keep run() in its loop for ever, so it becomes one step.
  if (period == 0 || (period > 0 && period < 1e-9))
    periodNs = Clocks::kStepNs;
  else if (period > 0)
    periodNs = Clocks::nanoseconds(period);  // NaN and infinity repeat never
  const std::int64_t delayNs = std::isnan(delay) ? kNever : std::max<std::int64_t>(0, Clocks::nanoseconds(delay));
  const std::int64_t now = clocks_.engineNanoseconds();
  timers_.emplace(When{later(now, delayNs), scheduled_++},
                  Timer{std::move(owner), key, std::string(message), std::move(call), periodNs});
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
  // Numbers from here on belong to calls scheduled during this run, which are passed over even
  // when due.
  const std::uint64_t before = scheduled_;
  for (auto next = timers_.begin(); next != timers_.end() && next->first.first <= now;) {
    if (next->first.second >= before) {
      ++next;
      continue;
    }
    auto node = timers_.extract(next);
    Timer& timer = node.mapped();
    if (!timer.owner->alive) {
      next = timers_.lower_bound(node.key());
      continue;
    }
    const When when = node.key();
    // Copied, since the call may cancel its own timer and so destroy the stored function while it
    // runs.
    std::function<void()> call = timer.call;
    if (timer.period >= 0 && timer.period != kNever) {
      // The repeat counts from the due time, not from now, and keeps its number, so this loop can
      // meet it again: first due at 5 ms with a period of 5 ms, it is called four times by a run
      // at 20 ms.
      node.key() = {later(when.first, timer.period), when.second};
      timers_.insert(std::move(node));
    }
    // The call may cancel, schedule or destroy anything, this owner included.
    call();
    // Looked up afresh by key, as the call may have erased the entry an iterator pointed to.
    next = timers_.upper_bound(when);
  }
}

// Needed before an address is used again, or a new component there would match the old entries by
// key.
void Timers::dropGone() {
  std::erase_if(timers_, [](const auto& entry) { return !entry.second.owner->alive; });
}

}  // namespace engine
