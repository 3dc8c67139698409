#include <algorithm>
#include <limits>

#include "engine/skeleton/skeleton.h"

namespace engine::skeleton {
namespace {

// Loop ends handled in one step by one track. Far more than any speed the game uses; it only stops a loop of
// nearly no length, or handlers that keep starting empty animations, from holding the step forever.
constexpr int kMaxTurnsPerStep = 100000;

}  // namespace

void Skeleton::update(double seconds) {
  const double step = std::max(0.0, seconds) * speed_;
  // Handlers may swap the data or destroy this skeleton; the data stays alive until the step is over, and
  // `alive` tells whether `this` still is.
  const std::shared_ptr<const SkeletonData> keep = data_;
  const std::shared_ptr<bool> alive = alive_;
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
    if (!advance(i, step, alive)) return;
  for (Track& track : tracks_) track.mixed += step;
  pose();
}

// Moves one track on by `seconds` of skeleton time, firing what the time passes. Each loop's events come in
// time order and before that loop's completion; a handler that replaces the animation hands the rest of the
// step to the new one. False when a handler destroyed the skeleton.
bool Skeleton::advance(int index, double seconds, const std::shared_ptr<bool>& alive) {
  double remaining = seconds;
  for (int turn = 0; turn < kMaxTurnsPerStep; ++turn) {
    Track& track = tracks_[static_cast<std::size_t>(index)];
    if (!track.entry || track.entry->ended) {
      if (track.queue.empty()) return true;
      const Queued next = track.queue.front();
      track.queue.pop_front();
      begin(track, index, *next.animation, next.loop, next.speed);
      continue;
    }
    TrackEntry& entry = *track.entry;
    if (remaining <= 0 || entry.speed <= 0) return true;
    const double duration = entry.animation->duration;
    const double ahead = remaining * entry.speed;
    const double from = entry.time;
    const double speed = entry.speed;

    if (from + ahead < duration) {
      const Outcome fired = fireEvents(index, from, from + ahead, remaining, alive);
      if (fired.kind == Outcome::Destroyed) return false;
      if (fired.kind == Outcome::Replaced) {
        remaining = fired.remaining;
        continue;
      }
      TrackEntry& moved = *tracks_[static_cast<std::size_t>(index)].entry;
      moved.time = from + ahead;
      moved.fresh = false;
      return true;
    }

    // This step reaches the end of the loop.
    Outcome fired = fireEvents(index, from, duration, remaining, alive);
    if (fired.kind == Outcome::Destroyed) return false;
    if (fired.kind == Outcome::Replaced) {
      remaining = fired.remaining;
      continue;
    }
    remaining = std::max(0.0, remaining - (duration - from) / speed);
    TrackEntry& finished = *tracks_[static_cast<std::size_t>(index)].entry;
    finished.fresh = finished.loop;
    finished.time = finished.loop ? 0 : duration;
    finished.ended = !finished.loop;
    if (finished.loops < std::numeric_limits<std::int64_t>::max()) ++finished.loops;
    const bool loop = finished.loop;
    fired = fireCompletion(index, remaining, alive);
    if (fired.kind == Outcome::Destroyed) return false;
    if (fired.kind == Outcome::Replaced) continue;

    Track& after = tracks_[static_cast<std::size_t>(index)];
    if (loop && !after.queue.empty()) {
      const Queued next = after.queue.front();
      after.queue.pop_front();
      begin(after, index, *next.animation, next.loop, next.speed);
      continue;
    }
    // A loop of no length would end again at once; it ends once a step.
    if (loop && duration <= 0) return true;
  }
  return true;
}

Skeleton::Outcome Skeleton::fireEvents(int index, double from, double to, double remaining,
                                       const std::shared_ptr<bool>& alive) {
  const TrackEntry entry = *tracks_[static_cast<std::size_t>(index)].entry;
  const std::vector<Event>& events = entry.animation->events;
  const auto first =
      entry.fresh
          ? std::lower_bound(events.begin(), events.end(), from, [](const Event& e, double t) { return e.time < t; })
          : std::upper_bound(events.begin(), events.end(), from, [](double t, const Event& e) { return t < e.time; });
  if (first == events.end() || first->time > to || !onEvent_) return {};
  const std::uint64_t serial = tracks_[static_cast<std::size_t>(index)].serial;
  for (auto event = first; event != events.end() && event->time <= to; ++event) {
    TrackEntry at = entry;
    at.time = event->time;
    const std::shared_ptr<const EventHandler> handler = onEvent_;
    (*handler)(at, *event);
    const Outcome result = outcome(index, serial, remaining - (event->time - from) / entry.speed, alive);
    if (result.kind != Outcome::Go) return result;
    if (!onEvent_) return {};
  }
  return {};
}

Skeleton::Outcome Skeleton::fireCompletion(int index, double remaining, const std::shared_ptr<bool>& alive) {
  if (!onComplete_) return {};
  const Track& track = tracks_[static_cast<std::size_t>(index)];
  const std::uint64_t serial = track.serial;
  TrackEntry ended = *track.entry;
  ended.time = ended.animation->duration;
  const std::shared_ptr<const CompletionHandler> handler = onComplete_;
  (*handler)(ended);
  return outcome(index, serial, remaining, alive);
}

Skeleton::Outcome Skeleton::outcome(int index, std::uint64_t serial, double remaining,
                                    const std::shared_ptr<bool>& alive) const {
  if (!*alive) return {Outcome::Destroyed, 0};
  if (tracks_[static_cast<std::size_t>(index)].serial != serial) return {Outcome::Replaced, std::max(0.0, remaining)};
  return {};
}

}  // namespace engine::skeleton
