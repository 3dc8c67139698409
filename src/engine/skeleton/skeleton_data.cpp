/*
 * Answers lookups on a loaded skeleton by walking its lists in order, so the first of equal names
 * wins. Bones and slots come back as indices, -1 for none; animations as pointers into the data,
 * null for none.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace engine::skeleton {
namespace {

template <typename Item>
int indexNamed(const std::vector<Item>& items, std::string_view name) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.name == name; });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

// Finds the first key later than the time and steps one back. With keys at 0 and 1, time 0.5 gives
// the key at 0 and time 1 the key at 1; a time before the first key gives the first. Needs at
// least one key.
const AttachmentKey& AttachmentCurve::at(double time) const {
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](double t, const AttachmentKey& key) { return t < key.time; });
  return next == keys.begin() ? keys.front() : *(next - 1);
}

int SkeletonData::findBone(std::string_view name) const { return indexNamed(bones, name); }
int SkeletonData::findSlot(std::string_view name) const { return indexNamed(slots, name); }

const Animation* SkeletonData::findAnimation(std::string_view name) const {
  const int index = indexNamed(animations, name);
  return index < 0 ? nullptr : &animations[index];
}

std::optional<Sprite> SkeletonData::resolveAttachment(int slot, std::string_view name) const {
  // This is a found result that holds a null sprite, unlike nullopt, which means that nothing was
  // found.
  if (name == "-") return nullptr;
  for (const AttachmentData& attachment : attachments)
    if (attachment.slot == slot && attachment.name == name) return attachment.sprite;
  if (sprites == nullptr) return std::nullopt;
  std::string prefixed;
  for (const std::string& prefix : spritePrefixes) {
    prefixed.assign(prefix).append(name);
    if (Sprite sprite = sprites->findSprite(prefixed)) return sprite;
  }
  if (Sprite sprite = sprites->findSprite(name)) return sprite;
  return std::nullopt;
}

void SkeletonData::wantPages() const {
  const render::Texture* last = nullptr;
  const auto want = [&last](Sprite sprite) {
    // Only a run of slots on the same page is cut short; a page can be asked for again later.
    if (!sprite || !sprite->page || sprite->page == last) return;
    last = sprite->page;
    last->want();
  };
  for (const SlotData& slot : slots) want(slot.sprite);
  for (const AttachmentData& attachment : attachments) want(attachment.sprite);
}

}  // namespace engine::skeleton
