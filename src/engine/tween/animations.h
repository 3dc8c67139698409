#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/tween/tween.h"

namespace engine::tween {

inline double between(double from, double to, double progress) { return from + (to - from) * progress; }
inline Vec2 between(Vec2 from, Vec2 to, double progress) { return from + (to - from) * progress; }
inline Color between(const Color& from, const Color& to, double progress) {
  return mix(from, to, static_cast<float>(progress));
}

// From wherever the value stands when the tween starts to a fixed end.
template <class Value>
class Towards final : public Animation {
 public:
  Towards(std::function<Value()> get, std::function<void(Value)> set, Value to)
      : get_(std::move(get)), set_(std::move(set)), to_(std::move(to)) {}

  void begin() override { from_ = get_(); }
  void apply(double progress) override { set_(between(from_, to_, progress)); }

 private:
  std::function<Value()> get_;
  std::function<void(Value)> set_;
  Value from_{}, to_;
};

// A number from a to b, handed to a callback at every step.
class Value final : public Animation {
 public:
  Value(double from, double to, std::function<void(double)> step) : from_(from), to_(to), step_(std::move(step)) {}

  void begin() override {}
  void apply(double progress) override { step_(between(from_, to_, progress)); }

 private:
  double from_, to_;
  std::function<void(double)> step_;
};

// Changes nothing: a timer with the options of a tween.
class Nothing final : public Animation {
 public:
  void begin() override {}
  void apply(double) override {}
};

struct ShakeOptions {
  Vec2 strength{1, 1};     // the largest offset on each axis
  double vibrato = 10;     // shakes per second
  double randomness = 90;  // degrees a shake may turn away from straight back
  bool snapping = false;   // whole units only
  bool fadeOut = true;     // the shakes shrink to nothing
};

// Offsets from the position the shake started at, ending there.
class Shake final : public Animation {
 public:
  Shake(std::function<Vec2()> get, std::function<void(Vec2)> set, double seconds, ShakeOptions options,
        std::function<double()> random01);

  void begin() override;
  void apply(double progress) override;

 private:
  std::function<Vec2()> get_;
  std::function<void(Vec2)> set_;
  double seconds_;
  ShakeOptions options_;
  std::function<double()> random01_;
  Vec2 origin_{0, 0};
  std::vector<Vec2> offsets_;  // the points the shake passes, evenly in time, the last one zero
};

}  // namespace engine::tween
