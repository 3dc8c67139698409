/*
 * Turns the state of the tracks into bone and slot poses, and those into quads. pose evaluates
 * each track into its own layer, lays the layers over the rest pose in track order, then works out
 * world transforms, bones before the slots that sit on them. bounds and draw only read what pose
 * left in slots_, so they show the last pose taken; the mirroring is added there and is not part
 * of the stored transforms.
 */
#include <algorithm>

#include "engine/skeleton/skeleton.h"

namespace engine::skeleton {

void Skeleton::pose() {
  for (Track& track : tracks_) {
    if (track.entry)
      track.shown.evaluate(*track.entry->animation, track.entry->time);
    else
      track.shown.clear();
    if (!track.mixing) continue;
    // With 0.1 of a mixDuration_ of 0.4 passed, the share is 0.25. At 1 the mix is over, and a
    // duration of 0 gets there at once.
    const double share = mixDuration_ > 0 ? std::min(1.0, track.mixed / mixDuration_) : 1;
    track.shown.blendFrom(track.before, share, *data_);
    track.mixing = share < 1;
  }

  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& rest = data_->bones[i];
    PoseLayer::Bone moved;
    // Tracks do not add up: for each channel the last track that sets it wins, and the others keep
    // what earlier tracks gave.
    for (const Track& track : tracks_) {
      if (!track.shown.any) continue;
      const PoseLayer::Bone& layer = track.shown.bones[i];
      if (layer.set & PoseLayer::kX) moved.x = layer.x;
      if (layer.set & PoseLayer::kY) moved.y = layer.y;
      if (layer.set & PoseLayer::kRotate) moved.rotate = layer.rotate;
      if (layer.set & PoseLayer::kScaleX) moved.scaleX = layer.scaleX;
      if (layer.set & PoseLayer::kScaleY) moved.scaleY = layer.scaleY;
    }
    BonePose& bone = bones_[i];
    bone.position = rest.position + Vec2{moved.x, moved.y};
    bone.rotation = rest.rotation + moved.rotate;
    bone.scale = rest.scale * Vec2{moved.scaleX, moved.scaleY};
    const Affine local = Affine::of(bone.position, bone.rotation, bone.scale);
    // Relies on parents standing before children in the list, so the parent's world is already
    // this pose's.
    bone.world = rest.parent < 0 ? local : bones_[static_cast<std::size_t>(rest.parent)].world * local;
  }

  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const SlotData& rest = data_->slots[i];
    SlotPose& slot = slots_[i];
    slot.color = rest.color;
    slot.sprite = slot.skin;
    slot.key = nullptr;
    for (const Track& track : tracks_) {
      if (!track.shown.any) continue;
      const PoseLayer::Slot& layer = track.shown.slots[i];
      // Alpha has a curve of its own, so the colour leaves it as it was.
      if (layer.set & PoseLayer::kRgb) slot.color = {layer.color.r, layer.color.g, layer.color.b, slot.color.a};
      if (layer.set & PoseLayer::kAlpha) slot.color.a = layer.color.a;
      if (layer.set & PoseLayer::kAttachment) {
        slot.key = layer.attachment;
        slot.sprite = slot.key->sprite;
      }
    }
    slot.world = bones_[static_cast<std::size_t>(rest.bone)].world * rest.offset;
  }
}

Affine Skeleton::mirror() const { return flipX_ ? Affine{{-1, 0}, {0, 1}, {0, 0}} : Affine{}; }

// Goes by the slot's own alpha and not by tint_, so a figure tinted invisible still has bounds.
// With nothing shown, the result is a default Rect.
Rect Skeleton::bounds() const {
  const Affine space = mirror();
  std::optional<Rect> box;
  for (const SlotPose& slot : slots_) {
    if (slot.sprite == nullptr || slot.color.a <= 0) continue;
    const Rect placed = (space * slot.world) * slot.sprite->box;
    box = box ? box->united(placed) : placed;
  }
  return box.value_or(Rect{});
}

void Skeleton::draw(render::DrawList& list, const Affine& placement, Color tint) const {
  const Affine space = placement * mirror();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const SlotPose& slot = slots_[i];
    if (slot.sprite == nullptr) continue;
    const Color color = slot.color * tint_ * tint;
    if (color.a <= 0) continue;
    const Affine to = space * slot.world;
    const Rect& box = slot.sprite->box;
    const Rect& uv = slot.sprite->uv;  // v grows downwards on the page, y upwards here
    // Corners and texture points must run in the same order. The box's lower left corner takes the
    // smallest u but the largest v, or the sprite would stand on its head.
    list.quad(slot.sprite->page,
              {to * box.min, to * Vec2{box.max.x, box.min.y}, to * box.max, to * Vec2{box.min.x, box.max.y}},
              {Vec2{uv.min.x, uv.max.y}, uv.max, Vec2{uv.max.x, uv.min.y}, uv.min}, color, data_->slots[i].blend);
  }
}

}  // namespace engine::skeleton
