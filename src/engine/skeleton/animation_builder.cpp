/*
 * Turns the parsed animations of a skeleton into Animation values whose curves refer to bones and
 * slots by index. resolve() starts from a copy of the animation named by "like", if there is one,
 * lays the own curves and events over it, and works out the duration last. Curve texts go through
 * keys(), which splits them and checks their time order, and then through numbers(), colours() or
 * attachments() for the values. Input that does not fit ends in fail(), and the code after such a
 * check relies on fail() not returning.
 */
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "engine/skeleton/skeleton_builder.h"

namespace engine::skeleton::building {
namespace {

using source::Attribute;
using source::Element;
using source::fail;

constexpr Ease kDefaultEase = Ease::InOutSine;

struct BoneChannelName {
  std::string_view name;
  BoneChannel channel;
};
// A name added here must also be among those boneCurves() passes to Reader::allow().
constexpr BoneChannelName kBoneChannels[] = {
    {"x", BoneChannel::X},         {"y", BoneChannel::Y},           {"rotate", BoneChannel::Rotate},
    {"scale", BoneChannel::Scale}, {"scaleX", BoneChannel::ScaleX}, {"scaleY", BoneChannel::ScaleY},
};

// One "time:value[:ease]" of a curve, split.
struct KeyText {
  double time = 0;
  std::string value;
  std::optional<std::string> ease;
};

// Curves replace the curves of the same target and kind; events replace the events of the same name.
template <typename Curve>
void replaceOrAdd(std::vector<Curve>& curves, Curve curve, auto same) {
  // An old curve is overwritten in its place, so the order of inherited curves stays.
  const auto old = std::find_if(curves.begin(), curves.end(), same);
  if (old == curves.end())
    curves.push_back(std::move(curve));
  else
    *old = std::move(curve);
}

// Keeps references to its three inputs, which must outlive it, and serves for one call of all(),
// since that moves the results out.
class AnimationBuilder {
 public:
  AnimationBuilder(const source::Skeleton& skeleton, const SkeletonData& data, const Reader& reader)
      : skeleton_(skeleton),
        data_(data),
        reader_(reader),
        built_(skeleton.animations.size()),
        building_(skeleton.animations.size(), false) {}

  // Results keep the order of the source, whatever order "like" had them built in. They are moved
  // out only after all are resolved, because a later animation may still copy an earlier one.
  std::vector<Animation> all() {
    for (std::size_t i = 0; i < built_.size(); ++i) resolve(i);
    std::vector<Animation> result;
    for (auto& animation : built_) result.push_back(std::move(*animation));
    return result;
  }

 private:
  const Animation& resolve(std::size_t index) {
    // Each animation is built once, and the returned reference stays good because built_ keeps its
    // size.
    if (built_[index]) return *built_[index];
    const source::Animation& given = skeleton_.animations[index];
    // Begun but not built means that the chain of "like" led back here: when a is like b and b is
    // like a, resolve(a) calls resolve(b), which calls resolve(a) again.
    if (building_[index]) fail(given.head.where, fmt::format("animation \"{}\" is like itself", name(given)));
    building_[index] = true;
    Reader::allow(given.head, {"name", "duration", "like"});

    Animation animation;
    std::optional<double> likeDuration;
    if (const Attribute* like = given.head.find("like")) {
      const std::string wanted = reader_.text(*like);
      // The first animation of that name is taken. It may stand later in the source, as resolve()
      // builds it on demand.
      const auto found = std::find_if(skeleton_.animations.begin(), skeleton_.animations.end(),
                                      [&](const source::Animation& a) { return name(a) == wanted; });
      if (found == skeleton_.animations.end()) fail(like->where, fmt::format("unknown animation \"{}\"", wanted));
      animation = resolve(static_cast<std::size_t>(found - skeleton_.animations.begin()));
      likeDuration = animation.duration;
    }
    animation.name = name(given);
    for (const Element& target : given.targets) {
      if (target.tag == "Bone")
        boneCurves(target, animation);
      else
        slotCurves(target, animation);
    }
    events(given, animation);
    // Comes last, as it reads the merged curves and relies on the checks in events().
    duration(given, likeDuration, animation);
    built_[index] = std::move(animation);
    return *built_[index];
  }

  // The animation must already carry a name attribute: the result of find() is used without a
  // test.
  std::string name(const source::Animation& animation) const { return reader_.text(*animation.head.find("name")); }

  void boneCurves(const Element& target, Animation& animation) {
    Reader::allow(target, {"name", "x", "y", "rotate", "scale", "scaleX", "scaleY"});
    const int bone = index(target, data_.findBone(reader_.text(*target.find("name"))), "bone");
    for (const BoneChannelName& channel : kBoneChannels) {
      const Attribute* keys = target.find(channel.name);
      if (keys == nullptr) continue;
      // Bone and channel must both match: a scaleX curve replaces an inherited scaleX but leaves
      // an inherited scale in place.
      replaceOrAdd(animation.bones, BoneCurve{bone, channel.channel, numbers(*keys)},
                   [&](const BoneCurve& c) { return c.bone == bone && c.channel == channel.channel; });
    }
  }

  void slotCurves(const Element& target, Animation& animation) {
    Reader::allow(target, {"name", "alpha", "color", "attachment"});
    const int slot = index(target, data_.findSlot(reader_.text(*target.find("name"))), "slot");
    const auto same = [slot](const auto& curve) { return curve.slot == slot; };
    if (const Attribute* keys = target.find("alpha")) replaceOrAdd(animation.alphas, {slot, numbers(*keys)}, same);
    if (const Attribute* keys = target.find("color")) replaceOrAdd(animation.colors, {slot, colours(*keys)}, same);
    if (const Attribute* keys = target.find("attachment"))
      replaceOrAdd(animation.attachments, {slot, attachments(*keys, slot)}, same);
  }

  static int index(const Element& target, int found, std::string_view kind) {
    if (found < 0) fail(target.where, fmt::format("unknown {} \"{}\"", kind, target.find("name")->value));
    return found;
  }

  // Inherited events give way by name, not by time: with step at 0.2 and 0.6 and hit at 0.4
  // inherited, one own step at 0.3 leaves step at 0.3 and hit at 0.4. Own events of one name do
  // not replace each other.
  void events(const source::Animation& given, Animation& animation) {
    std::vector<Event> own;
    for (const Element& event : given.events) {
      Reader::allow(event, {"time", "name"});
      const Attribute* time = event.find("time");
      const Attribute* name = event.find("name");
      if (time == nullptr || name == nullptr) fail(event.where, "<Event> needs time=\"...\" and name=\"...\"");
      const double at = reader_.number(*time);
      if (at < 0) fail(time->where, "an event's time is not negative");
      own.push_back({at, reader_.text(*name)});
    }
    std::erase_if(animation.events, [&](const Event& old) {
      return std::any_of(own.begin(), own.end(), [&](const Event& e) { return e.name == old.name; });
    });
    animation.events.insert(animation.events.end(), own.begin(), own.end());
    // The sort is stable, so at equal times inherited events stay before the own ones, which keep
    // their written order.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }

  // Without a duration attribute the animation lasts as long as the one it is like, or to its last
  // key or event if that is later: like one of 2 s, a key at 2.5 s gives 2.5 s, and a key at 1.5 s
  // leaves 2 s. The attribute overrides this, even with a shorter time.
  void duration(const source::Animation& given, std::optional<double> likeDuration, Animation& animation) {
    double last = likeDuration.value_or(0);
    const auto reach = [&last](double time) { last = std::max(last, time); };
    // back() is the latest key, since keys() refuses an empty list and falling times.
    for (const auto& curve : animation.bones) reach(curve.curve.keys.back().time);
    for (const auto& curve : animation.alphas) reach(curve.curve.keys.back().time);
    for (const auto& curve : animation.colors) reach(curve.curve.keys.back().time);
    for (const auto& curve : animation.attachments) reach(curve.keys.back().time);
    for (const auto& event : animation.events) reach(event.time);
    animation.duration = last;
    const Attribute* given_duration = given.head.find("duration");
    if (given_duration == nullptr) return;
    animation.duration = reader_.number(*given_duration);
    if (animation.duration < 0) fail(given_duration->where, "a duration is not negative");
    // events() has already made sure that each of these has a time. An event exactly at the end is
    // accepted.
    for (const Element& event : given.events)
      if (reader_.number(*event.find("time")) > animation.duration)
        fail(event.where, fmt::format("the event lies after the animation's end, {} s", animation.duration));
  }

  std::vector<KeyText> keys(const Attribute& attribute) const {
    std::istringstream words(reader_.text(attribute));
    std::vector<KeyText> result;
    for (std::string word; words >> word;) {
      const std::size_t first = word.find(':');
      if (first == std::string::npos)
        fail(attribute.where, fmt::format("{}: \"{}\" is no time:value", attribute.name, word));
      // In "0.5:10:name" the colons are at 3 and 6, so the value is the 6 - 3 - 1 = 2 characters
      // from 4, "10", and what follows the second colon is the ease.
      const std::size_t second = word.find(':', first + 1);
      KeyText key{reader_.number(attribute, std::string_view(word).substr(0, first)),
                  word.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1),
                  std::nullopt};
      if (second != std::string::npos) key.ease = word.substr(second + 1);
      // Equal times pass, so two keys may share one moment.
      if (key.time < 0 || (!result.empty() && key.time < result.back().time))
        fail(attribute.where, fmt::format("{}: the key at {} s is out of time order", attribute.name, key.time));
      result.push_back(std::move(key));
    }
    if (result.empty()) fail(attribute.where, fmt::format("{} has no keys", attribute.name));
    return result;
  }

  // Only a key without an ease gets the default; an unknown name is an error and does not fall
  // back to it.
  Ease easeOf(const Attribute& attribute, const KeyText& key) const {
    if (!key.ease) return kDefaultEase;
    const std::optional<Ease> curve = easeNamed(*key.ease);
    if (!curve) fail(attribute.where, fmt::format("{}: unknown ease \"{}\"", attribute.name, *key.ease));
    return *curve;
  }

  Curve<double> numbers(const Attribute& attribute) const {
    Curve<double> curve;
    for (const KeyText& key : keys(attribute))
      curve.keys.push_back({key.time, reader_.number(attribute, key.value), easeOf(attribute, key)});
    return curve;
  }

  Curve<Color> colours(const Attribute& attribute) const {
    Curve<Color> curve;
    for (const KeyText& key : keys(attribute)) {
      // The # is optional, but there must be exactly six digits, so "#ff800080" is refused before
      // Color::fromHex() sees it.
      const std::string_view digits = std::string_view(key.value).substr(key.value.starts_with('#') ? 1 : 0);
      const std::optional<Color> color = digits.size() == 6 ? Color::fromHex(digits) : std::nullopt;
      if (!color)
        fail(attribute.where, fmt::format("color: \"{}\" is no #rrggbb (fade with alpha instead)", key.value));
      curve.keys.push_back({key.time, *color, easeOf(attribute, key)});
    }
    return curve;
  }

  std::vector<AttachmentKey> attachments(const Attribute& attribute, int slot) const {
    std::vector<AttachmentKey> result;
    for (const KeyText& key : keys(attribute)) {
      if (key.ease) fail(attribute.where, "attachment: an attachment switches at its key and takes no ease");
      // A "-" goes through this lookup too and needs a sprite from it; the key then stores an
      // empty name.
      const std::optional<Sprite> sprite = data_.resolveAttachment(slot, key.value);
      if (!sprite) fail(attribute.where, fmt::format("unknown sprite \"{}\"", key.value));
      result.push_back({key.time, key.value == "-" ? std::string() : key.value, *sprite});
    }
    return result;
  }

  const source::Skeleton& skeleton_;
  const SkeletonData& data_;
  const Reader& reader_;
  std::vector<std::optional<Animation>> built_;
  std::vector<bool> building_;
};

}  // namespace

// The bones and slots must already be in data, since names are turned into its indices here.
std::vector<Animation> buildAnimations(const source::Skeleton& skeleton, const SkeletonData& data,
                                       const Reader& reader) {
  return AnimationBuilder(skeleton, data, reader).all();
}

}  // namespace engine::skeleton::building
