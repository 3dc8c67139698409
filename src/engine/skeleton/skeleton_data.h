#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_frame.h"
#include "engine/skeleton/curve.h"

namespace engine::skeleton {

struct BoneData {
  std::string name;
  int parent = -1;  // -1 only for the root
  Vec2 position{0, 0};
  double rotation = 0;
  Vec2 scale{1, 1};
};

// What a slot shows: a baked sprite, or nothing (null).
using Sprite = const render::SpriteFrame*;

struct SlotData {
  std::string name;
  int bone = 0;
  Affine offset;           // where the attachment sits on the bone
  std::string attachment;  // the name it starts with; "" shows nothing
  Sprite sprite = nullptr;
  Color color;
  render::Blend blend = render::Blend::Normal;
};

// A slot's named choice of sprite, such as a weapon that a hero can wear.
struct AttachmentData {
  int slot = 0;
  std::string name;
  Sprite sprite = nullptr;
};

// Bone curves move, turn and stretch a bone away from its rest pose.
enum class BoneChannel { X, Y, Rotate, Scale, ScaleX, ScaleY };

struct BoneCurve {
  int bone = 0;
  BoneChannel channel = BoneChannel::X;
  Curve<double> curve;
};

struct AlphaCurve {
  int slot = 0;
  Curve<double> curve;
};

struct ColorCurve {
  int slot = 0;
  Curve<Color> curve;  // red, green and blue; alpha is a curve of its own
};

struct AttachmentKey {
  double time = 0;
  std::string name;  // "" for "-"
  Sprite sprite = nullptr;
};

// Attachments switch at their keys; there is nothing between two sprites.
struct AttachmentCurve {
  int slot = 0;
  std::vector<AttachmentKey> keys;

  const AttachmentKey& at(double time) const;
};

struct Event {
  double time = 0;
  std::string name;
};

struct Animation {
  std::string name;
  double duration = 0;
  std::vector<BoneCurve> bones;
  std::vector<AlphaCurve> alphas;
  std::vector<ColorCurve> colors;
  std::vector<AttachmentCurve> attachments;
  std::vector<Event> events;  // in time order; equal times in file order
};

// A resolved skeleton, shared by every figure drawn from it and never changed after loading.
struct SkeletonData {
  std::string path;             // the resource path, for messages: "Skeletons/crab"
  std::vector<BoneData> bones;  // parents before children; the root first
  std::vector<SlotData> slots;  // in drawing order, back to front
  std::vector<AttachmentData> attachments;
  std::vector<Animation> animations;
  std::vector<std::string> spritePrefixes;
  const render::SpriteSource* sprites = nullptr;

  int findBone(std::string_view name) const;
  int findSlot(std::string_view name) const;
  const Animation* findAnimation(std::string_view name) const;

  // The slot's named attachment, else the first sprite under the prefixes, else the sprite of that name;
  // "-" shows nothing. Nullopt when none of them exists.
  std::optional<Sprite> resolveAttachment(int slot, std::string_view name) const;
  // Reads ahead the pages its attachments are drawn from (Texture::want).
  void wantPages() const;
};

}  // namespace engine::skeleton
