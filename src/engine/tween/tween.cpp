#include "engine/tween/tween.h"

namespace engine::tween {
namespace {

// Clock times are sums of frame times; a timer is due when it is within this of its end.
constexpr double kDueWithin = 1e-9;

}  // namespace

Tween::Tween(Target target, std::unique_ptr<Animation> animation, double seconds, Ease ease, bool independent)
    : target_(std::move(target)),
      animation_(std::move(animation)),
      seconds_(seconds > 0 ? seconds : 0),
      ease_(ease),
      independent_(independent) {}

Tween& Tween::ease(Ease curve) {
  ease_ = curve;
  return *this;
}

Tween& Tween::delay(double seconds) {
  delay_ = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::loops(int count, Loop type) {
  loops_ = count < 0 ? -1 : count == 0 ? 1 : count;
  loopType_ = type;
  return *this;
}

Tween& Tween::id(std::string name) {
  id_ = std::move(name);
  return *this;
}

Tween& Tween::independent(bool yes) {
  independent_ = yes;
  return *this;
}

Tween& Tween::onStep(Callback call) {
  onStep_ = std::move(call);
  return *this;
}

Tween& Tween::onLoop(Callback call) {
  onLoop_ = std::move(call);
  return *this;
}

Tween& Tween::onComplete(Callback call) {
  onComplete_ = std::move(call);
  return *this;
}

bool Tween::ownerAlive() const { return !target_.owner || target_.owner->alive; }

bool Tween::running() const { return !over_ && ownerAlive(); }

void Tween::advance(double seconds, std::vector<Due>& due) {
  if (!running()) {
    over_ = true;
    return;
  }
  if (!started_) {
    waited_ += seconds;
    if (waited_ + kDueWithin < delay_) return;
    seconds = waited_ > delay_ ? waited_ - delay_ : 0;
    start();
  }
  const auto queue = [this, &due](const Callback& callback) {
    if (callback) due.push_back({this, &callback});
  };
  elapsed_ += seconds;
  for (;;) {
    if (elapsed_ + kDueWithin < seconds_) {
      show(elapsed_, loopsDone_);
      queue(onStep_);
      return;
    }
    show(seconds_, loopsDone_);
    ++loopsDone_;
    queue(onStep_);
    queue(onLoop_);
    if (loops_ >= 0 && loopsDone_ >= loops_) {
      over_ = true;
      queue(onComplete_);
      return;
    }
    // The time past the end of a loop belongs to the next one, so a looping timer does not drift.
    elapsed_ = seconds_ > 0 ? elapsed_ - seconds_ : 0;
    if (seconds_ == 0) return;  // a loop of no length goes round once an update
  }
}

void Tween::callBack(const Callback& callback) const {
  if (!killed_ && ownerAlive()) callback();
}

void Tween::complete() {
  // One that reached its end in this tick already has its completion on the way.
  if (!killable() || over_) return;
  if (!started_) start();
  show(seconds_, loops_ >= 0 ? loops_ - 1 : loopsDone_);
  kill();
  if (onComplete_) onComplete_();
}

void Tween::start() {
  started_ = true;
  animation_->begin();
}

void Tween::show(double elapsed, int loop) {
  double progress = seconds_ > 0 ? elapsed / seconds_ : 1;
  if (progress > 1) progress = 1;
  if (loopType_ == Loop::Yoyo && loop % 2 == 1) progress = 1 - progress;
  animation_->apply(ease_ == Ease::Linear ? progress : engine::ease(ease_, progress));
}

}  // namespace engine::tween
