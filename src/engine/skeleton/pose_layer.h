#pragma once

#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skeleton {

// What one track says about the pose: for each bone and slot, the channels that its animation sets.
// Bone values are offsets from the rest pose (moves and turns add, stretches multiply).
struct PoseLayer {
  enum BoneBit : std::uint8_t { kX = 1, kY = 2, kRotate = 4, kScaleX = 8, kScaleY = 16 };
  enum SlotBit : std::uint8_t { kRgb = 1, kAlpha = 2, kAttachment = 4 };

  struct Bone {
    double x = 0, y = 0, rotate = 0, scaleX = 1, scaleY = 1;
    std::uint8_t set = 0;
  };
  struct Slot {
    Color color;
    const AttachmentKey* attachment = nullptr;
    std::uint8_t set = 0;
  };

  std::vector<Bone> bones;
  std::vector<Slot> slots;
  bool any = false;

  void resize(const SkeletonData& data);
  void clear();
  // Replaces the layer with the animation's pose at `time`.
  void evaluate(const Animation& animation, double time);
  // Mixes the layer that was shown before into this one: `share` 0 is all `before`, 1 all this layer.
  // Attachments do not fade; they switch to the new layer's at once.
  void blendFrom(const PoseLayer& before, double share, const SkeletonData& data);
};

}  // namespace engine::skeleton
