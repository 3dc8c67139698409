#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/skeleton/pose_layer.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

// An animation playing on a track.
struct TrackEntry {
  const Animation* animation = nullptr;
  int track = 0;
  bool loop = false;
  double speed = 1;
  double time = 0;         // into the current loop, 0 to the duration
  std::int64_t loops = 0;  // loops completed
  bool fresh = true;       // the loop has not moved yet: what lies at its time 0 is still ahead
  bool ended = false;      // a one-shot at its end, holding its last pose

  const std::string& name() const { return animation->name; }
};

// Handlers may change, replace or clear any track, swap the data, or destroy the skeleton.
using EventHandler = std::function<void(const TrackEntry&, const Event&)>;
using CompletionHandler = std::function<void(const TrackEntry&)>;

struct BonePose {
  Vec2 position{0, 0};
  double rotation = 0;
  Vec2 scale{1, 1};
  Affine world;  // in the skeleton's space, before flipping
};

struct SlotPose {
  Sprite sprite = nullptr;  // shown now
  Color color;
  Affine world;
  // Worn: what the slot shows where no animation keys it.
  Sprite skin = nullptr;
  std::string skinName;
  const AttachmentKey* key = nullptr;  // the animation's choice, which wins over the worn one

  std::string_view attachment() const { return key ? std::string_view(key->name) : std::string_view(skinName); }
};

// A figure drawn from shared skeleton data, posed by tracks of animations. Higher tracks override lower ones
// where both set a channel.
class Skeleton {
 public:
  static constexpr int kMaxTracks = 8;
  static constexpr double kDefaultMix = 0.1;  // seconds over which a replaced animation fades into the next

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  ~Skeleton();
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  // Changes the figure in place. Animations play on by name where the new data has them, worn attachments
  // stay where the new data can show them; speed, flip, tint, order and handlers stay.
  void setData(std::shared_ptr<const SkeletonData> data);
  // The rest pose with the data's own attachments and no animation, at once.
  void reset();

  // Replaces what the track plays and what it had queued. False (and logged) for an unknown animation.
  bool setAnimation(int track, std::string_view name, bool loop, double speed = 1);
  // Plays after the current animation: at the end of a one-shot, or of the current loop.
  bool addAnimation(int track, std::string_view name, bool loop, double speed = 1);
  void clearTrack(int track);
  void clearTracks();
  const TrackEntry* current(int track) const;
  void setTrackSpeed(int track, double speed);  // of the animation playing there now

  // Multiplies every track's speed; 0 freezes the figure.
  void setSpeed(double speed);
  double speed() const { return speed_; }
  void setMixDuration(double seconds);

  void onEvent(EventHandler handler);
  void onComplete(CompletionHandler handler);

  // Advances every track by `seconds` × speed, firing each event and loop end that the time passes, in order;
  // then poses the figure.
  void update(double seconds);

  // Shows an attachment in a slot where no animation keys it. False (and logged) for an unknown slot or sprite.
  bool setAttachment(std::string_view slot, std::string_view name);
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipX() const { return flipX_; }
  void setTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  // Where the figure sorts among others; the drawing side reads it.
  void setSortingOrder(int order) { sortingOrder_ = order; }
  int sortingOrder() const { return sortingOrder_; }

  const BonePose* bone(std::string_view name) const;
  const SlotPose* slot(std::string_view name) const;
  // The box around every visible attachment, in the skeleton's space with the flip applied; empty when none.
  Rect bounds() const;
  // Each slot's attachment, in slot order, mapped by `placement` from the skeleton's space to view units;
  // `tint` multiplies every colour, after the skeleton's own tint.
  void draw(render::DrawList& list, const Affine& placement, Color tint = kWhite) const;

 private:
  struct Queued {
    const Animation* animation;
    bool loop;
    double speed;
  };
  struct Track {
    std::optional<TrackEntry> entry;
    std::deque<Queued> queue;
    std::uint64_t serial = 0;  // changes whenever the entry is replaced, so a handler's change is noticed
    PoseLayer shown, before;
    double mixed = 0;
    bool mixing = false;
  };
  // How a handler left things.
  struct Outcome {
    enum { Go, Replaced, Destroyed } kind = Go;
    double remaining = 0;  // skeleton seconds left of the step when the entry was replaced
  };

  Track* track(int index, bool create);
  void begin(Track& track, int index, const Animation& animation, bool loop, double speed);
  void startMix(Track& track);
  bool advance(int index, double seconds, const std::shared_ptr<bool>& alive);
  Outcome fireEvents(int index, double from, double to, double remaining, const std::shared_ptr<bool>& alive);
  Outcome fireCompletion(int index, double remaining, const std::shared_ptr<bool>& alive);
  Outcome outcome(int index, std::uint64_t serial, double remaining, const std::shared_ptr<bool>& alive) const;
  void pose();
  void defaultSlots();
  Affine mirror() const;

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<BonePose> bones_;
  std::vector<SlotPose> slots_;
  std::shared_ptr<const EventHandler> onEvent_;
  std::shared_ptr<const CompletionHandler> onComplete_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  double speed_ = 1;
  double mixDuration_ = kDefaultMix;
  Color tint_;
  int sortingOrder_ = 0;
  bool flipX_ = false;
};

}  // namespace engine::skeleton
