/*
 * Converts elapsed real time into engine steps and tween ticks of fixed length. advance jumps from
 * one due event to the next, adding scaled time to what each clock is owed and taking one step's
 * worth off before calling back. The remainder carries over to the next call, and the
 * interpolation methods report it as a fraction of a step.
 */
#include "engine/time/clocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

double sane(double scale) { return std::isfinite(scale) && scale > 0 ? scale : 0; }

// Real nanoseconds until a clock that is owed `owed` scaled nanoseconds reaches its next tick.
std::int64_t untilTick(double owed, double scale) {
  if (scale <= 0) return kNever;
  const double need = static_cast<double>(Clocks::kStepNs) - owed;
  if (need <= 0) return 0;
  // Rounded up so that the clock is not woken before its step is full: at scale 0.5 a whole step
  // of 20 ms needs 40 ms of real time.
  return Clocks::nanoseconds(std::ceil(need / scale) * 1e-9);
}

}  // namespace

void Clocks::setTimeScale(double scale) { timeScale_ = sane(scale); }
void Clocks::setTweenTimeScale(double scale) { tweenTimeScale_ = sane(scale); }

double Clocks::interpolation() const { return std::clamp(engineOwedNs_ / static_cast<double>(kStepNs), 0.0, 1.0); }
double Clocks::tweenInterpolation() const { return std::clamp(tweenOwedNs_ / static_cast<double>(kStepNs), 0.0, 1.0); }

std::int64_t Clocks::nanoseconds(double seconds) {
  if (std::isnan(seconds)) return kNever;
  const double ns = std::round(seconds * 1e9);
  // Compared as doubles before the cast, because converting a value outside the integer's range is
  // undefined.
  if (ns >= static_cast<double>(kNever)) return kNever;
  if (ns <= static_cast<double>(-kNever)) return -kNever;
  return static_cast<std::int64_t>(ns);
}

void Clocks::advance(double realSeconds, const std::function<void()>& step, const std::function<void()>& tweenTick) {
  std::int64_t remaining = std::max<std::int64_t>(0, nanoseconds(realSeconds));
  const auto pass = [this](std::int64_t ns) {
    realNs_ += ns;
    engineOwedNs_ += static_cast<double>(ns) * timeScale_;
    tweenOwedNs_ += static_cast<double>(ns) * tweenTimeScale_;
  };
  for (;;) {
    // Both waits are worked out anew each round, so a scale changed in a callback counts for the
    // time still remaining.
    const std::int64_t toStep = untilTick(engineOwedNs_, timeScale_);
    const std::int64_t toTween = untilTick(tweenOwedNs_, tweenTimeScale_);
    const std::int64_t next = std::min(toStep, toTween);
    if (next > remaining) {
      pass(remaining);
      return;
    }
    pass(next);
    remaining -= next;
    if (toStep <= toTween) {
      engineOwedNs_ = std::max(0.0, engineOwedNs_ - static_cast<double>(kStepNs));
      engineNs_ += kStepNs;
      ++steps_;
      step();
    } else {
      tweenOwedNs_ = std::max(0.0, tweenOwedNs_ - static_cast<double>(kStepNs));
      tweenNs_ += kStepNs;
      ++tweenTicks_;
      tweenTick();
    }
  }
}

}  // namespace engine
