/*
 * Turns an animation at one moment into values per bone and slot, with a bit mask of the channels
 * it set, and mixes two such results. resize() must run first, because evaluate() and blendFrom()
 * index the lists by the data's numbering. evaluate() starts from neutral values; blendFrom()
 * overwrites the newer layer in place.
 */
#include "engine/skeleton/pose_layer.h"

namespace engine::skeleton {
namespace {

// One channel of a mix: a side that does not set it counts as the rest value.
template <typename T>
T between(bool fromSet, const T& from, bool toSet, const T& to, const T& rest, double share) {
  return blend(fromSet ? from : rest, toSet ? to : rest, share);
}

}  // namespace

void PoseLayer::resize(const SkeletonData& data) {
  bones.assign(data.bones.size(), {});
  slots.assign(data.slots.size(), {});
  any = false;
}

void PoseLayer::clear() {
  // While `any` is false both lists still hold their defaults, so there is nothing to undo. Code
  // that writes a bone or slot must set `any`, or its values survive the next clear.
  if (!any) return;
  for (Bone& bone : bones) bone = {};
  for (Slot& slot : slots) slot = {};
  any = false;
}

void PoseLayer::evaluate(const Animation& animation, double time) {
  clear();
  for (const BoneCurve& curve : animation.bones) {
    Bone& bone = bones[curve.bone];
    const double value = curve.curve.at(time);
    switch (curve.channel) {
      case BoneChannel::X:
        bone.x = value, bone.set |= kX;
        break;
      case BoneChannel::Y:
        bone.y = value, bone.set |= kY;
        break;
      case BoneChannel::Rotate:
        bone.rotate = value, bone.set |= kRotate;
        break;
      case BoneChannel::Scale:
        // Scales multiply because Scale and a single axis may both be keyed: Scale 2 with ScaleX
        // 1.5 gives scaleX 3 and scaleY 2. This relies on the 1s that clear() leaves.
        bone.scaleX *= value, bone.scaleY *= value, bone.set |= kScaleX | kScaleY;
        break;
      case BoneChannel::ScaleX:
        bone.scaleX *= value, bone.set |= kScaleX;
        break;
      case BoneChannel::ScaleY:
        bone.scaleY *= value, bone.set |= kScaleY;
        break;
    }
  }
  for (const ColorCurve& curve : animation.colors) {
    Slot& slot = slots[curve.slot];
    const Color color = curve.curve.at(time);
    slot.color = {color.r, color.g, color.b, slot.color.a};
    slot.set |= kRgb;
  }
  for (const AlphaCurve& curve : animation.alphas) {
    Slot& slot = slots[curve.slot];
    slot.color.a = static_cast<float>(curve.curve.at(time));
    slot.set |= kAlpha;
  }
  for (const AttachmentCurve& curve : animation.attachments) {
    Slot& slot = slots[curve.slot];
    // Points at the key inside the animation, so the layer must be emptied before that animation
    // goes.
    slot.attachment = &curve.at(time);
    slot.set |= kAttachment;
  }
  any = !animation.bones.empty() || !animation.colors.empty() || !animation.alphas.empty() ||
        !animation.attachments.empty();
}

void PoseLayer::blendFrom(const PoseLayer& before, double share, const SkeletonData& data) {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    Bone& to = bones[i];
    const Bone& from = before.bones[i];
    const std::uint8_t a = from.set, b = to.set;
    if ((a | b) == 0) continue;
    // An x of 8 that the new layer leaves unset gives 8 + (0 - 8) * 0.25 = 6 at share 0.25; a
    // scale of 2 gives 1.75, as its rest is 1.
    to.x = between<double>(a & kX, from.x, b & kX, to.x, 0, share);
    to.y = between<double>(a & kY, from.y, b & kY, to.y, 0, share);
    to.rotate = between<double>(a & kRotate, from.rotate, b & kRotate, to.rotate, 0, share);
    to.scaleX = between<double>(a & kScaleX, from.scaleX, b & kScaleX, to.scaleX, 1, share);
    to.scaleY = between<double>(a & kScaleY, from.scaleY, b & kScaleY, to.scaleY, 1, share);
    to.set = a | b;
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Slot& to = slots[i];
    const Slot& from = before.slots[i];
    // The older layer's attachment bit is masked out, so its key is not carried over.
    const std::uint8_t a = from.set & (kRgb | kAlpha), b = to.set;
    if ((a | (b & (kRgb | kAlpha))) == 0) continue;
    const Color& rest = data.slots[i].color;
    const Color rgb = between(a & kRgb, from.color, b & kRgb, to.color, rest, share);
    const double alpha = between<double>(a & kAlpha, from.color.a, b & kAlpha, to.color.a, rest.a, share);
    to.color = {rgb.r, rgb.g, rgb.b, static_cast<float>(alpha)};
    to.set = b | a;
  }
  any = true;
}

}  // namespace engine::skeleton
