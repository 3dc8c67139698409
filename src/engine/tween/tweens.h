#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/animations.h"
#include "engine/tween/tween.h"

namespace engine::tween {

// Options a new tween starts with; the game sets its own at start-up.
struct Defaults {
  Ease ease = Ease::OutQuad;
  bool independent = false;  // of the engine's time scale
};

// Every running tween. An update first moves every tween, then runs the callbacks that fell due: a shot that a
// tween brings onto its target touches it before the tween's completion can destroy it. Tweens made during an
// update first move in the next one; killing or completing tweens, and destroying their owners, is safe from
// inside any callback.
class Tweens {
 public:
  Defaults defaults;

  // Shakes draw from `random01`, uniform in 0..1; a world hands in its own generator so that a seeded run repeats.
  explicit Tweens(std::function<double()> random01);
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // The general tween: `animation` is moved from its start to its end over `seconds`.
  Tween& add(Target target, std::unique_ptr<Animation> animation, double seconds);

  // A value read at the start and moved to `to`: a position, a scale, a colour.
  template <class V>
  Tween& to(Target target, std::function<V()> get, std::function<void(V)> set, V to, double seconds) {
    return add(std::move(target), std::make_unique<Towards<V>>(std::move(get), std::move(set), std::move(to)), seconds);
  }
  Tween& value(Target target, double from, double to, double seconds, std::function<void(double)> step) {
    return add(std::move(target), std::make_unique<Value>(from, to, std::move(step)), seconds);
  }
  Tween& wait(Target target, double seconds) { return add(std::move(target), std::make_unique<Nothing>(), seconds); }
  Tween& shake(Target target, std::function<Vec2()> get, std::function<void(Vec2)> set, double seconds,
               const ShakeOptions& options) {
    return add(
        std::move(target),
        std::make_unique<Shake>(std::move(get), std::move(set), seconds, options, [this] { return random01_(); }),
        seconds);
  }

  // Moves every tween: independent ones by `tweenSeconds`, the others by `scaledSeconds`, which follows the
  // engine's time scale as well. Then runs the callbacks that fell due.
  void update(double tweenSeconds, double scaledSeconds) {
    move(tweenSeconds, scaledSeconds);
    callBack();
  }
  // The two halves of an update, for a world that finds contacts in between.
  void move(double tweenSeconds, double scaledSeconds);
  void callBack();

  // Kill the tweens of a target or with an id; `complete` first moves each to its end and runs its completion.
  // A tween that reached its end in this tick, with its callbacks still to come, is reached too: killed, they stay
  // away; completed, its own completion still runs, once. Returns how many were reached.
  int kill(const void* target, bool complete = false);
  int killId(std::string_view id, bool complete = false);

  bool isTweening(const void* target) const;
  int running() const;

 private:
  template <class Matches>
  int killWhere(Matches matches, bool complete);

  std::function<double()> random01_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<Tween::Due> due_;
};

}  // namespace engine::tween
