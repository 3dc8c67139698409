/*
 * Loads skeleton files from a temporary folder and checks either the resulting data or the message
 * of the error. The tests of merging start from one crab rig: a file based on it is laid over it
 * name by name, variables are filled in, and "like" copies from the merged animations. The fault
 * tests write small broken files and look for the file, line and cause in the text that failure
 * returns.
 */
#include <gmock/gmock.h>

#include <map>

#include "skeleton_fixture.h"

namespace engine::skeleton {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// ${shot} is filled in from the skeleton's own attribute, so a file based on the rig can change
// the event's name without repeating the animation. attack2 starts from attack1 and gives only
// what differs.
constexpr std::string_view kRig = R"(<Skeleton shot="arrow1" sprites="crab/">
  <Bone name="body" y="40"/>
  <Bone name="claw" parent="body" x="-50" y="20" rotation="10"/>
  <Slot name="body" bone="body" attachment="body"/>
  <Slot name="claw" bone="claw" attachment="claw"/>
  <Slot name="weapon" bone="claw" attachment="-"/>
  <Attachment slot="weapon" name="range_weapon" sprite="bow/long"/>
  <Animation name="attack1" duration="0.8">
    <Bone name="claw" rotate="0:0 0.4:80 0.8:0" x="0:0 0.4:-20 0.8:0"/>
    <Event time="0.4" name="range_${shot}_-20_15"/>
    <Event time="0.6" name="attack_end"/>
  </Animation>
  <Animation name="attack2" like="attack1">
    <Bone name="claw" rotate="0:0 0.4:-30 0.8:0"/>
    <Event time="0.7" name="attack_end"/>
  </Animation>
</Skeleton>
)";

class SkeletonLoading : public testing::SkeletonTest {
 protected:
  SkeletonLoading() {
    // There is no ember/body, so a search of ember/ and then crab/ falls through to the rig's;
    // fx/arc lies under neither prefix.
    for (const char* name : {"crab/body", "crab/claw", "ember/claw", "ember/shell", "bow/long", "fx/arc"})
      sprites_.add(name, {{-10, -10}, {10, 10}});
    write("Skeletons/rigs/crab", kRig);
  }
};

TEST_F(SkeletonLoading, ADerivedSkeletonChangesWhatItGivesOfItsRig) {
  write("Skeletons/ember", R"(<Skeleton base="Skeletons/rigs/crab" sprites="ember/ crab/" shot="waterball1">
  <Bone name="claw" x="-60"/>
  <Bone name="tail" parent="body" x="30"/>
  <Slot name="shell" bone="body" attachment="shell" before="claw"/>
  <Slot name="body" before="weapon"/>
</Skeleton>)");
  const auto data = load("Skeletons/ember");

  const BoneData& claw = data->bones[data->findBone("claw")];
  EXPECT_EQ(claw.position, Vec2(-60, 20));  // x given again, y and rotation kept from the rig
  EXPECT_EQ(claw.rotation, 10);
  // parent is an index into bones, so it means something only together with the same data.
  EXPECT_EQ(data->bones[claw.parent].name, "body");
  // The root bone exists without being declared in either file.
  EXPECT_EQ(data->bones.front().name, "root");
  EXPECT_EQ(data->bones[data->findBone("tail")].parent, data->findBone("body"));

  std::vector<std::string> order;
  for (const SlotData& slot : data->slots) order.push_back(slot.name);
  // The rig's order is body, claw, weapon. shell goes in before claw, then body moves to just
  // before weapon.
  EXPECT_THAT(order, ElementsAre("shell", "claw", "body", "weapon"));

  // The first prefix that holds the sprite wins; the body exists only under the rig's.
  EXPECT_EQ(data->slots[data->findSlot("claw")].sprite, sprites_.findSprite("ember/claw"));
  EXPECT_EQ(data->slots[data->findSlot("body")].sprite, sprites_.findSprite("crab/body"));
  EXPECT_EQ(data->slots[data->findSlot("weapon")].sprite, nullptr);
  EXPECT_EQ(data->resolveAttachment(data->findSlot("weapon"), "range_weapon"), sprites_.findSprite("bow/long"));
  // Neither a named attachment nor under a prefix, so it is found by its full name. A name found
  // nowhere gives nullopt, which keeps it apart from a slot left empty with "-", whose sprite is
  // null.
  EXPECT_EQ(data->resolveAttachment(data->findSlot("weapon"), "fx/arc"), sprites_.findSprite("fx/arc"));
  EXPECT_EQ(data->resolveAttachment(data->findSlot("weapon"), "nothing"), std::nullopt);

  // The rig's event takes the derived skeleton's variable.
  EXPECT_EQ(data->findAnimation("attack1")->events.front().name, "range_waterball1_-20_15");
}

TEST_F(SkeletonLoading, LikeStartsFromAnotherAnimationAndReplacesWhatItGives) {
  const auto data = load("Skeletons/rigs/crab");
  const Animation& attack2 = *data->findAnimation("attack2");
  EXPECT_EQ(attack2.duration, 0.8);
  // Curves are replaced by bone and channel: the claw's rotate is attack2's own, its x comes from
  // attack1. ASSERT ends the test on another count, before the keys are read.
  ASSERT_EQ(attack2.bones.size(), 2u);
  std::map<BoneChannel, double> peaks;
  // Key 1 is the middle one of three, at 0.4 s, where each curve peaks.
  for (const BoneCurve& curve : attack2.bones) peaks[curve.channel] = curve.curve.keys[1].value;
  EXPECT_EQ(peaks[BoneChannel::Rotate], -30);
  EXPECT_EQ(peaks[BoneChannel::X], -20);  // kept from attack1
  std::vector<std::pair<double, std::string>> events;
  for (const Event& event : attack2.events) events.emplace_back(event.time, event.name);
  // Events are matched by name: attack_end moves from 0.6 to 0.7 and the range event stays.
  EXPECT_THAT(events, ElementsAre(std::pair(0.4, "range_arrow1_-20_15"), std::pair(0.7, "attack_end")));
}

TEST_F(SkeletonLoading, AnAnimationOfTheSameNameReplacesTheRigsAndItsLikesFollow) {
  write("Skeletons/ember", R"(<Skeleton base="Skeletons/rigs/crab">
  <Animation name="attack1">
    <Bone name="body" y="0:0 0.5:10"/>
  </Animation>
</Skeleton>)");
  const auto data = load("Skeletons/ember");
  const Animation& attack1 = *data->findAnimation("attack1");
  EXPECT_EQ(attack1.duration, 0.5);  // the last key, as no duration is given
  // The same name replaces the animation whole, where "like" would keep what is not given: the
  // rig's two events are gone.
  EXPECT_TRUE(attack1.events.empty());
  EXPECT_EQ(data->findAnimation("attack2")->bones.size(), 2u);  // body y from the new attack1, claw rotate its own
}

TEST_F(SkeletonLoading, TheLibraryHandsOutOneSharedCopy) {
  // Shared pointers compare by address, so this asks for the same object, not for equal contents.
  EXPECT_EQ(library().load("Skeletons/rigs/crab"), library().load("Skeletons/rigs/crab"));
}

// Each case overwrites the same file. failure builds a new library for every call, so no earlier
// result can stand in for the new text, and it returns "" when loading succeeds, which fails the
// match.
TEST_F(SkeletonLoading, AFaultNamesItsFileAndLine) {
  struct Case {
    std::string_view body;
    std::string expected;
  } cases[] = {
      {"<Skeleton>\n  <Bone name=\"a\" parent=\"nowhere\"/>\n</Skeleton>", "bad.xml:2: unknown bone \"nowhere\""},
      {"<Skeleton>\n  <Bone name=\"a\" parent=\"b\"/>\n  <Bone name=\"b\" parent=\"a\"/>\n</Skeleton>",
       "hangs from itself"},
      {"<Skeleton>\n\n  <Slot name=\"s\" attachment=\"missing\"/>\n</Skeleton>",
       "bad.xml:3: unknown sprite \"missing\""},
      {"<Skeleton>\n  <Animation name=\"a\">\n    <Slot name=\"ghost\" alpha=\"0:1\"/>\n  </Animation>\n</Skeleton>",
       "bad.xml:3: unknown slot \"ghost\""},
      {"<Skeleton>\n  <Animation name=\"a\">\n    <Bone name=\"ghost\" x=\"0:1\"/>\n  </Animation>\n</Skeleton>",
       "bad.xml:3: unknown bone \"ghost\""},
      {"<Skeleton>\n  <Animation name=\"a\" like=\"b\"/>\n</Skeleton>", "bad.xml:2: unknown animation \"b\""},
      {"<Skeleton>\n  <Animation name=\"a\">\n    <Bone name=\"root\" x=\"0:0 1:5:wobbly\"/>\n  "
       "</Animation>\n</Skeleton>",
       "bad.xml:3: x: unknown ease \"wobbly\""},
      {"<Skeleton>\n  <Animation name=\"a\">\n    <Bone name=\"root\" x=\"1:0 0.5:5\"/>\n  </Animation>\n</Skeleton>",
       "bad.xml:3: x: the key at 0.5 s is out of time order"},
      {"<Skeleton>\n  <Animation name=\"a\">\n    <Event time=\"0\" name=\"${nope}\"/>\n  </Animation>\n</Skeleton>",
       "bad.xml:3: unknown variable ${nope}"},
      {"<Skeleton>\n  <Bone name=\"a\" lenght=\"3\"/>\n</Skeleton>", "bad.xml:2: <Bone> has no attribute lenght"},
      {"<Skeleton>\n  <Bone name=\"a\" x=\"3cm\"/>\n</Skeleton>", "bad.xml:2: x: \"3cm\" is no number"},
      {"<Skeleton>\n  <Slot name=\"s\" before=\"t\"/>\n</Skeleton>", "bad.xml:2: unknown slot \"t\""},
      {"<Skeleton>\n  <Bone name=\"a\"/>\n  <Bone name=\"a\"/>\n</Skeleton>",
       "bad.xml:3: <Bone name=\"a\"> is given twice"},
      {"<Skeleton>\n  <Bone name=\"a\">\n</Skeleton>", "bad.xml:3: "},
      {"<Skeleton base=\"Skeletons/bad\"/>", "bad.xml:1: \"Skeletons/bad\" is based on itself"},
      {"<Skeleton base=\"../secrets\"/>", "bad.xml:1: \"../secrets\" is no resource path"},
      {"<Skeleton base=\"Skeletons/none\"/>", "bad.xml:1: no skeleton \"Skeletons/none\""},
  };
  for (const Case& c : cases) {
    write("Skeletons/bad", c.body);
    EXPECT_THAT(failure("Skeletons/bad"), HasSubstr(c.expected)) << c.body;
  }
}

TEST_F(SkeletonLoading, AFaultInARigNamesTheRig) {
  write("Skeletons/rigs/broken", "<Skeleton>\n  <Slot name=\"s\" attachment=\"${look}\"/>\n</Skeleton>");
  write("Skeletons/child", "<Skeleton base=\"Skeletons/rigs/broken\" look=\"nothing\"/>");
  EXPECT_THAT(failure("Skeletons/child"), HasSubstr("Skeletons/rigs/broken.xml:2: unknown sprite \"nothing\""));
}

}  // namespace
}  // namespace engine::skeleton
