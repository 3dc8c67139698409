/*
 * Starts, queues, replaces and clears the animations on a figure's tracks and keeps what its slots
 * wear. Each change of a track's entry raises the track's serial, and a replaced or cleared
 * animation first hands its pose to startMix() so that it can fade. Names are looked up in the
 * shared data, and the tracks keep raw pointers into it, so setData() has to find them all again.
 */
#include "engine/skeleton/skeleton.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine::skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  defaultSlots();
  pose();
}

// Whoever holds a copy of the shared flag can still read it after the skeleton is gone, for
// instance when a handler destroyed it.
Skeleton::~Skeleton() { *alive_ = false; }

// Drops worn attachments and animation keys alike. The shown sprite stays null here, so each
// caller runs pose() afterwards.
void Skeleton::defaultSlots() {
  slots_.assign(data_->slots.size(), {});
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].skin = data_->slots[i].sprite;
    slots_[i].skinName = data_->slots[i].attachment;
  }
}

void Skeleton::setData(std::shared_ptr<const SkeletonData> data) {
  // `old` stays alive to the end of the method: the slot names below and the names of the playing
  // and queued animations are still read from it.
  const std::shared_ptr<const SkeletonData> old = std::exchange(data_, std::move(data));
  const std::vector<SlotPose> worn = std::move(slots_);
  defaultSlots();
  for (std::size_t i = 0; i < worn.size(); ++i) {
    // Only what was put on outlives the figure; the old figure's own attachments give way to the new one's.
    if (worn[i].skinName == old->slots[i].attachment) continue;
    // Slots are matched by name, since the two figures may number them differently.
    const int slot = data_->findSlot(old->slots[i].name);
    if (slot < 0) continue;
    if (const std::optional<Sprite> sprite = data_->resolveAttachment(slot, worn[i].skinName)) {
      slots_[slot].skin = *sprite;
      slots_[slot].skinName = worn[i].skinName;
    }
  }
  bones_.assign(data_->bones.size(), {});
  for (Track& track : tracks_) {
    if (track.entry) {
      // name() reads through the old pointer, which is then replaced by the new data's animation;
      // time and loop count carry on. An entry without a match is dropped.
      track.entry->animation = data_->findAnimation(track.entry->name());
      if (track.entry->animation == nullptr) track.entry.reset();
    }
    std::erase_if(track.queue, [&](Queued& queued) {
      queued.animation = data_->findAnimation(queued.animation->name);
      return queued.animation == nullptr;
    });
    // The layers are indexed by bone and slot and may point at the old data's attachment keys, so
    // both are rebuilt. A running fade ends, as its starting pose is gone.
    track.shown.resize(*data_);
    track.before.resize(*data_);
    track.mixing = false;
    ++track.serial;
  }
  pose();
}

void Skeleton::reset() {
  for (Track& track : tracks_) {
    track.entry.reset();
    track.queue.clear();
    // With nothing left in `shown`, startMix() finds no pose to fade from, so the next animation
    // starts without a mix.
    track.shown.clear();
    track.mixing = false;
    ++track.serial;
  }
  defaultSlots();
  pose();
}

Skeleton::Track* Skeleton::track(int index, bool create) {
  if (index < 0 || index >= kMaxTracks) {
    spdlog::error("{}: there is no track {}", data_->path, index);
    return nullptr;
  }
  if (static_cast<std::size_t>(index) >= tracks_.size()) {
    if (!create) return nullptr;
    const std::size_t old = tracks_.size();
    // Asking for track 2 on a new figure also creates tracks 0 and 1. Growing can move the tracks,
    // so a Track pointer or reference taken earlier must not be used after this.
    tracks_.resize(static_cast<std::size_t>(index) + 1);
    for (std::size_t i = old; i < tracks_.size(); ++i) {
      tracks_[i].shown.resize(*data_);
      tracks_[i].before.resize(*data_);
    }
  }
  return &tracks_[static_cast<std::size_t>(index)];
}

bool Skeleton::setAnimation(int index, std::string_view name, bool loop, double speed) {
  // Looked up before the track is touched: an unknown name leaves the playing animation and its
  // queue as they were.
  const Animation* animation = data_->findAnimation(name);
  if (animation == nullptr) {
    spdlog::error("{}: no animation \"{}\"", data_->path, name);
    return false;
  }
  Track* playing = track(index, true);
  if (playing == nullptr) return false;
  playing->queue.clear();
  begin(*playing, index, *animation, loop, speed);
  return true;
}

bool Skeleton::addAnimation(int index, std::string_view name, bool loop, double speed) {
  Track* playing = track(index, false);
  // A track with no entry has nothing to wait for, so the animation starts at once.
  if (playing == nullptr || !playing->entry) return setAnimation(index, name, loop, speed);
  const Animation* animation = data_->findAnimation(name);
  if (animation == nullptr) {
    spdlog::error("{}: no animation \"{}\"", data_->path, name);
    return false;
  }
  playing->queue.push_back({animation, loop, std::max(0.0, speed)});
  return true;
}

void Skeleton::begin(Track& track, int index, const Animation& animation, bool loop, double speed) {
  // Must come before the pose is evaluated for the new entry, which would overwrite the pose to
  // fade from.
  startMix(track);
  track.entry = TrackEntry{&animation, index, loop, std::max(0.0, speed)};
  ++track.serial;
}

// The pose shown so far fades into whatever the track shows next, also after a clear.
void Skeleton::startMix(Track& track) {
  // With a mix duration of 0, or a layer that sets nothing, this also switches off a mix already
  // running, and the track cuts.
  track.mixing = track.shown.any && mixDuration_ > 0;
  if (!track.mixing) return;
  track.before = track.shown;
  track.mixed = 0;
}

void Skeleton::clearTrack(int index) {
  Track* playing = track(index, false);
  if (playing == nullptr) return;
  startMix(*playing);
  playing->entry.reset();
  playing->queue.clear();
  ++playing->serial;
}

void Skeleton::clearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) clearTrack(i);
}

const TrackEntry* Skeleton::current(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size() || !tracks_[index].entry) return nullptr;
  // Leads into the track itself: clearing the track or growing tracks_ ends the pointer, and a new
  // animation overwrites what it shows.
  return &*tracks_[index].entry;
}

void Skeleton::setTrackSpeed(int index, double speed) {
  if (index >= 0 && static_cast<std::size_t>(index) < tracks_.size() && tracks_[index].entry)
    tracks_[index].entry->speed = std::max(0.0, speed);
}

// Negative speeds become 0, so time does not run backwards.
void Skeleton::setSpeed(double speed) { speed_ = std::max(0.0, speed); }
void Skeleton::setMixDuration(double seconds) { mixDuration_ = std::max(0.0, seconds); }

void Skeleton::onEvent(EventHandler handler) {
  // An empty handler becomes a null pointer. Shared ownership lets a caller hold the running
  // handler while that handler installs another.
  onEvent_ = handler ? std::make_shared<const EventHandler>(std::move(handler)) : nullptr;
}

void Skeleton::onComplete(CompletionHandler handler) {
  onComplete_ = handler ? std::make_shared<const CompletionHandler>(std::move(handler)) : nullptr;
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view name) {
  const int index = data_->findSlot(slotName);
  if (index < 0) {
    spdlog::error("{}: no slot \"{}\"", data_->path, slotName);
    return false;
  }
  const std::optional<Sprite> sprite = data_->resolveAttachment(index, name);
  if (!sprite) {
    spdlog::error("{}: slot \"{}\" finds no sprite \"{}\"", data_->path, slotName, name);
    return false;
  }
  SlotPose& slot = slots_[static_cast<std::size_t>(index)];
  slot.skin = *sprite;
  // "-" is kept as the empty name, as the builder does for a slot's own attachment, so setData()
  // can compare the two.
  slot.skinName = name == "-" ? std::string() : std::string(name);
  // While an animation keys the slot, the new skin waits behind the key.
  if (slot.key == nullptr) slot.sprite = slot.skin;
  return true;
}

const BonePose* Skeleton::bone(std::string_view name) const {
  const int index = data_->findBone(name);
  return index < 0 ? nullptr : &bones_[static_cast<std::size_t>(index)];
}

const SlotPose* Skeleton::slot(std::string_view name) const {
  const int index = data_->findSlot(name);
  return index < 0 ? nullptr : &slots_[static_cast<std::size_t>(index)];
}

}  // namespace engine::skeleton
