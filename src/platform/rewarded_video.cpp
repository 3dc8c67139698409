/*
 * Runs a timed card on the given clock: show() notes the start, and the time left is worked out
 * from it. The card counts as up while shownAt_ is set. Nothing ticks by itself, so completion is
 * noticed only in update() or close().
 */
#include "platform/rewarded_video.h"

#include <algorithm>

namespace platform {

CardVideo::CardVideo(SecondsClock clock) : clock_(std::move(clock)) {}

bool CardVideo::show() {
  if (!ready()) return false;
  loaded_ = false;
  completed_ = false;
  shownAt_ = clock_();
  shownListeners_.notify();
  return true;
}

Subscription CardVideo::onCompleted(std::function<void()> handler) {
  return completedListeners_.subscribe(std::move(handler));
}

Subscription CardVideo::onShown(std::function<void()> handler) { return shownListeners_.subscribe(std::move(handler)); }

Subscription CardVideo::onClosed(std::function<void(bool completed)> handler) {
  return closedListeners_.subscribe(std::move(handler));
}

double CardVideo::remainingSeconds() const {
  if (!shownAt_) return 0;
  // A clock that went back counts as no time passed, never as more to wait.
  const double elapsed = std::max(0.0, clock_() - *shownAt_);
  // Shown at 10 with the clock at 12, 3 seconds remain.
  return std::max(0.0, kCardSeconds - elapsed);
}

void CardVideo::update() {
  if (!shownAt_ || completed_ || remainingSeconds() > 0) return;
  completed_ = true;
  completedListeners_.notify();
}

void CardVideo::close() {
  if (!shownAt_) return;
  update();
  // Kept aside, and the state reset, before notifying, so a closed handler can already load and
  // show the next video.
  const bool completed = completed_;
  shownAt_.reset();
  completed_ = false;
  closedListeners_.notify(completed);
}

}  // namespace platform
