#include "engine/tween/tweens.h"

#include <algorithm>

namespace engine::tween {

Tweens::Tweens(std::function<double()> random01) : random01_(std::move(random01)) {}

Tween& Tweens::add(Target target, std::unique_ptr<Animation> animation, double seconds) {
  tweens_.push_back(
      std::make_unique<Tween>(std::move(target), std::move(animation), seconds, defaults.ease, defaults.independent));
  return *tweens_.back();
}

void Tweens::move(double tweenSeconds, double scaledSeconds) {
  // Tweens made by callbacks are appended and wait for the next tick; none is erased until the callbacks ran.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    tween.advance(tween.isIndependent() ? tweenSeconds : scaledSeconds, due_);
  }
}

void Tweens::callBack() {
  // A callback may kill tweens (whose callbacks then stay away) and make new ones, which are appended.
  for (std::size_t i = 0; i < due_.size(); ++i) due_[i].tween->callBack(*due_[i].callback);
  due_.clear();
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& tween) { return !tween->running(); });
}

template <class Matches>
int Tweens::killWhere(Matches matches, bool complete) {
  int killed = 0;
  // Completions may add tweens, so walk by index and only those that were there.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *tweens_[i];
    if (!tween.killable() || !matches(tween)) continue;
    ++killed;
    if (complete)
      tween.complete();
    else
      tween.kill();
  }
  return killed;
}

int Tweens::kill(const void* target, bool complete) {
  return killWhere([target](const Tween& tween) { return tween.target() == target; }, complete);
}

int Tweens::killId(std::string_view id, bool complete) {
  return killWhere([id](const Tween& tween) { return tween.id() == id; }, complete);
}

bool Tweens::isTweening(const void* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [target](const auto& tween) { return tween->target() == target && tween->running(); });
}

int Tweens::running() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->running(); }));
}

}  // namespace engine::tween
