#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/time/ease.h"

namespace engine::tween {

// What a tween changes. `begin` reads the start value when the tween first runs (after its delay); `apply` writes
// the value at eased progress 0..1 (overshoot allowed).
class Animation {
 public:
  virtual ~Animation() = default;
  virtual void begin() = 0;
  virtual void apply(double progress) = 0;
};

// What a tween is asked about and killed by (an object, a widget), and the lifetime of what owns it. A tween
// whose owner is gone is dropped without running another callback.
struct Target {
  const void* key = nullptr;
  std::shared_ptr<const Lifetime> owner;
};

enum class Loop { Restart, Yoyo };

// One running tween; its options are set right after it is made, before it first runs. The reference is for that
// alone (a finished tween goes at the end of its tick): reach a tween later by its target or its id.
class Tween {
 public:
  using Callback = std::function<void()>;

  Tween(Target target, std::unique_ptr<Animation> animation, double seconds, Ease ease, bool independent);

  Tween& ease(Ease curve);
  Tween& delay(double seconds);  // an infinite delay is legal and never starts
  // count: loops in all, -1 without end. Yoyo loops run every other loop backwards.
  Tween& loops(int count, Loop type = Loop::Restart);
  Tween& id(std::string name);
  // Every tween runs on the tween clock (real time times the tween time scale); one that is not independent
  // follows the engine's time scale as well.
  Tween& independent(bool yes);
  // Callbacks run after every tween of the tick has moved (and contacts have been found), in order; none runs once
  // its tween was killed or its owner is gone.
  Tween& onStep(Callback call);      // after every tick that moved it
  Tween& onLoop(Callback call);      // at the end of every loop, the last one included
  Tween& onComplete(Callback call);  // once, at the end of the last loop (or at once, for a kill that completes)

  const std::string& id() const { return id_; }
  const void* target() const { return target_.key; }
  bool isIndependent() const { return independent_; }
  // Neither completed nor killed, and its owner still exists.
  bool running() const;

 private:
  friend class Tweens;

  // A callback that fell due in a tick.
  struct Due {
    const Tween* tween;
    const Callback* callback;
  };

  bool ownerAlive() const;
  // Not yet killed: running, or at its end with callbacks still to run in this tick.
  bool killable() const { return !killed_ && ownerAlive(); }
  // Moves the tween on and queues the callbacks that fell due.
  void advance(double seconds, std::vector<Due>& due);
  void callBack(const Callback& callback) const;
  void complete();
  void kill() { over_ = killed_ = true; }
  void start();
  void show(double elapsed, int loop);

  Target target_;
  std::unique_ptr<Animation> animation_;
  double seconds_;
  Ease ease_;
  bool independent_;
  double delay_ = 0;
  int loops_ = 1;
  Loop loopType_ = Loop::Restart;
  std::string id_;
  Callback onStep_, onLoop_, onComplete_;

  bool started_ = false, over_ = false, killed_ = false;
  double waited_ = 0, elapsed_ = 0;
  int loopsDone_ = 0;
};

}  // namespace engine::tween
