#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The world advances in fixed steps of this much engine time; tweens tick by as much tween time.
constexpr double kStepSeconds = 0.02;

// The three clocks, driven only by the real time handed in, so that a run repeats exactly.
//   real    the time handed in, unscaled
//   engine  real time times the time scale (0 freezes), counted in whole fixed steps
//   tween   real time times its own scale, independent of the engine's, counted in whole ticks
// Time is kept in integer nanoseconds, so that frames of 1/15, 1/40 or 1/144 s add up to the same steps.
class Clocks {
 public:
  double realTime() const { return seconds(realNs_); }
  double engineTime() const { return seconds(engineNs_); }
  double tweenTime() const { return seconds(tweenNs_); }
  std::int64_t realNanoseconds() const { return realNs_; }
  std::int64_t engineNanoseconds() const { return engineNs_; }
  std::uint64_t steps() const { return steps_; }
  std::uint64_t tweenTicks() const { return tweenTicks_; }

  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale);  // negative or not finite counts as 0
  double tweenTimeScale() const { return tweenTimeScale_; }
  void setTweenTimeScale(double scale);

  // How far the engine clock stands between its last step and the next one, 0..1: drawing interpolates by it.
  double interpolation() const;
  // The same for the tween clock, for what tweens move.
  double tweenInterpolation() const;

  // Lets `realSeconds` pass. Engine steps and tween ticks run through the callbacks in the order in which
  // they fall due in real time (a step first when both fall due together); a callback may change a scale,
  // which applies from there on.
  void advance(double realSeconds, const std::function<void()>& step, const std::function<void()>& tweenTick);

  static std::int64_t nanoseconds(double seconds);  // saturating; infinite and NaN are the largest value
  // Divided, not multiplied, so that whole steps read as the decimals they are (0.06, not 0.060000000000000005).
  static double seconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e9; }
  static constexpr std::int64_t kStepNs = 20'000'000;

 private:
  std::int64_t realNs_ = 0;
  std::int64_t engineNs_ = 0;
  std::int64_t tweenNs_ = 0;
  std::uint64_t steps_ = 0;
  std::uint64_t tweenTicks_ = 0;
  double engineOwedNs_ = 0;  // scaled time handed in but not yet stepped
  double tweenOwedNs_ = 0;
  double timeScale_ = 1;
  double tweenTimeScale_ = 1;
};

}  // namespace engine
