/*
 * Builds SkeletonData from parsed source elements, expanding variables and stopping at the first
 * fault with the place it was written. Builder fills one SkeletonData in a fixed order: bones
 * before the slots that hang from them, slots before the attachments that name them, and
 * animations last, with the finished data at hand. Names become indices on the way, so later steps
 * look them up in what earlier ones stored. Reader turns attributes into text and numbers for
 * these steps.
 */
#include "engine/skeleton/skeleton_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace engine::skeleton {
namespace {

using building::Reader;
using source::Attribute;
using source::Element;
using source::fail;

constexpr std::string_view kRoot = "root";

// The element must carry a name: the result of find() is used without a check.
const Attribute& nameOf(const Element& element) { return *element.find("name"); }

class Builder {
 public:
  Builder(const source::Skeleton& skeleton, const render::SpriteSource& sprites)
      : skeleton_(skeleton), reader_(skeleton.variables) {
    // The data keeps this address without owning the source, so the source must live as long as
    // sprites are looked up through the data.
    data_.sprites = &sprites;
  }

  SkeletonData build(std::string path) {
    data_.path = std::move(path);
    prefixes();
    bones();
    slots();
    attachments();
    // Runs after the prefixes and the declared attachments are stored, so that a slot's own
    // attachment is resolved against complete data.
    slotAttachments();
    data_.animations = building::buildAnimations(skeleton_, data_, reader_);
    // Moves the result out of the member, so a Builder serves for one build.
    return std::move(data_);
  }

 private:
  void prefixes() {
    if (!skeleton_.sprites) return;
    std::istringstream words(reader_.text(*skeleton_.sprites));
    // Splits at white space and keeps the written order: "hero/ common/" gives two prefixes, and
    // blank text gives none.
    for (std::string prefix; words >> prefix;) data_.spritePrefixes.push_back(prefix);
  }

  // Parents come before their children; otherwise bones keep the order the files gave them.
  void bones() {
    // The root takes index 0 before the files' bones are read, so a bone can hang from it even if
    // the files describe it later or not at all.
    data_.bones.push_back({std::string(kRoot), -1, {0, 0}, 0, {1, 1}});
    for (const Element& bone : skeleton_.bones) {
      Reader::allow(bone, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
      const std::string name = reader_.text(nameOf(bone));
      if (name == kRoot && bone.find("parent")) fail(bone.find("parent")->where, "the root bone has no parent");
    }
    std::vector<int> state(skeleton_.bones.size(), 0);  // 0 waiting, 1 placing, 2 placed
    for (std::size_t i = 0; i < skeleton_.bones.size(); ++i) place(static_cast<int>(i), state);
  }

  // Places the parent first by calling itself. If the files list hand (parent arm) and then arm,
  // placing hand first places arm at index 1, then hand at 2; the loop's own turn for arm finds
  // state 2 and returns.
  void place(int index, std::vector<int>& state) {
    const Element& bone = skeleton_.bones[index];
    if (state[index] == 2) return;
    // Meeting a bone that is still being placed means its chain of parents leads back to it.
    // Without this check the calls would not end.
    if (state[index] == 1) fail(bone.where, fmt::format("bone \"{}\" hangs from itself", nameOf(bone).value));
    state[index] = 1;
    const std::string name = reader_.text(nameOf(bone));
    int parent = -1;
    if (name != kRoot) {
      const Attribute* parentName = bone.find("parent");
      const std::string wanted = parentName ? reader_.text(*parentName) : std::string(kRoot);
      if (wanted != kRoot) {
        // Compares expanded names, since a bone's name and a reference to it may be written with
        // different variables.
        const auto raw = std::find_if(skeleton_.bones.begin(), skeleton_.bones.end(),
                                      [&](const Element& b) { return reader_.text(nameOf(b)) == wanted; });
        // parentName is not null here: without the attribute, `wanted` would be the root.
        if (raw == skeleton_.bones.end()) fail(parentName->where, fmt::format("unknown bone \"{}\"", wanted));
        place(static_cast<int>(raw - skeleton_.bones.begin()), state);
      }
      // The parent is stored by now, and its index is final because bones are only appended.
      parent = data_.findBone(wanted);
    }
    BoneData result{name,
                    parent,
                    {reader_.number(bone, "x", 0), reader_.number(bone, "y", 0)},
                    reader_.number(bone, "rotation", 0),
                    {reader_.number(bone, "scaleX", 1), reader_.number(bone, "scaleY", 1)}};
    if (name == kRoot)
      data_.bones.front() = std::move(result);
    else
      data_.bones.push_back(std::move(result));
    state[index] = 2;
  }

  void slots() {
    for (const Element& slot : skeleton_.slots) {
      Reader::allow(slot, {"name", "bone", "attachment", "x", "y", "rotation", "scale", "color", "blend"});
      SlotData result;
      result.name = reader_.text(nameOf(slot));
      result.bone = bone(slot, "bone");
      const double scale = reader_.number(slot, "scale", 1);
      result.offset = Affine::of({reader_.number(slot, "x", 0), reader_.number(slot, "y", 0)},
                                 reader_.number(slot, "rotation", 0), {scale, scale});
      if (const Attribute* color = slot.find("color")) result.color = colour(*color);
      result.blend = blend(slot);
      // Slots are appended one for one in source order; slotAttachments() pairs the two lists by
      // index.
      data_.slots.push_back(std::move(result));
    }
  }

  int bone(const Element& element, std::string_view attribute) const {
    const Attribute* name = element.find(attribute);
    // A slot that names no bone hangs from the root, which is index 0.
    if (name == nullptr) return 0;
    const int index = data_.findBone(reader_.text(*name));
    if (index < 0) fail(name->where, fmt::format("unknown bone \"{}\"", reader_.text(*name)));
    return index;
  }

  Color colour(const Attribute& attribute) const {
    std::string digits = reader_.text(attribute);
    // The leading # is optional: "#ff8000" and "ff8000" read the same.
    if (!digits.empty() && digits.front() == '#') digits.erase(0, 1);
    const std::optional<Color> color = Color::fromHex(digits);
    if (!color) fail(attribute.where, fmt::format("\"{}\" is no colour (#rrggbb or #rrggbbaa)", attribute.value));
    return *color;
  }

  render::Blend blend(const Element& slot) const {
    const std::string mode = reader_.text(slot, "blend", "normal");
    if (mode == "normal") return render::Blend::Normal;
    if (mode == "add") return render::Blend::Additive;
    // The attribute exists here, because a missing one reads as "normal" and has returned above.
    fail(slot.find("blend")->where, fmt::format("blend is \"normal\" or \"add\", not \"{}\"", mode));
  }

  void attachments() {
    for (const Element& attachment : skeleton_.attachments) {
      Reader::allow(attachment, {"slot", "name", "sprite"});
      const Attribute& slotName = *attachment.find("slot");
      const int slot = data_.findSlot(reader_.text(slotName));
      if (slot < 0) fail(slotName.where, fmt::format("unknown slot \"{}\"", reader_.text(slotName)));
      const Attribute* spriteName = attachment.find("sprite");
      if (spriteName == nullptr) fail(attachment.where, "<Attachment> needs sprite=\"...\"");
      // Looked up while building, so a missing sprite stops the build with its place in the source
      // instead of showing up when the slot is drawn.
      const Sprite sprite = data_.sprites->findSprite(reader_.text(*spriteName));
      if (sprite == nullptr) fail(spriteName->where, fmt::format("unknown sprite \"{}\"", reader_.text(*spriteName)));
      data_.attachments.push_back({slot, reader_.text(nameOf(attachment)), sprite});
    }
  }

  void slotAttachments() {
    for (std::size_t i = 0; i < data_.slots.size(); ++i) {
      const Attribute* name = skeleton_.slots[i].find("attachment");
      if (name == nullptr) continue;
      SlotData& slot = data_.slots[i];
      slot.attachment = reader_.text(*name);
      const std::optional<Sprite> sprite = data_.resolveAttachment(static_cast<int>(i), slot.attachment);
      if (!sprite) fail(name->where, fmt::format("unknown sprite \"{}\"", slot.attachment));
      // Cleared after resolving, which needs the name as written. The empty name then matches what
      // Skeleton::setAttachment() stores for "-".
      if (slot.attachment == "-") slot.attachment.clear();
      slot.sprite = *sprite;
    }
  }

  const source::Skeleton& skeleton_;
  Reader reader_;
  SkeletonData data_;
};

}  // namespace

SkeletonData build(const source::Skeleton& skeleton, std::string path, const render::SpriteSource& sprites) {
  return Builder(skeleton, sprites).build(std::move(path));
}

namespace building {

std::string Reader::text(const Attribute& attribute) const { return source::expand(attribute, variables_); }

double Reader::number(const Attribute& attribute) const { return number(attribute, text(attribute)); }

double Reader::number(const Attribute& attribute, std::string_view text) const {
  double value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be one finite number: "12px" stops early at the p, "1e999" is out of
  // range, and "inf" parses but is not finite. Spaces or a plus sign in front fail too.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
    fail(attribute.where, fmt::format("{}: \"{}\" is no number", attribute.name, text));
  return value;
}

std::string Reader::text(const Element& element, std::string_view name, std::string_view fallback) const {
  const Attribute* attribute = element.find(name);
  // The fallback stands in for a missing attribute, not for an empty one: x="" reaches number() as
  // empty text and fails instead of reading as 0.
  return attribute ? text(*attribute) : std::string(fallback);
}

double Reader::number(const Element& element, std::string_view name, double fallback) const {
  const Attribute* attribute = element.find(name);
  return attribute ? number(*attribute) : fallback;
}

// Rejects unknown attributes, so a slip such as scalex for scaleX stops the build instead of
// quietly leaving the default in force.
void Reader::allow(const Element& element, std::initializer_list<std::string_view> known) {
  for (const Attribute& attribute : element.attributes)
    if (std::find(known.begin(), known.end(), attribute.name) == known.end())
      fail(attribute.where, fmt::format("<{}> has no attribute {}", element.tag, attribute.name));
}

}  // namespace building
}  // namespace engine::skeleton
