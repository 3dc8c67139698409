/*
 * Checks what a live Skeleton shows: the sprite each slot wears, what survives a change of data,
 * and the vertices it draws. Two heroes share one rig and differ in the figure variable, which
 * picks the folder their sprites come from. The tests build a Skeleton from loaded data, change
 * it, then read its slots, bones or draw list. New data shows at once, while a cleared track shows
 * with the next update.
 */
#include <gmock/gmock.h>

#include "skeleton_fixture.h"

namespace engine::skeleton {
namespace {

constexpr std::string_view kHero = R"(<Skeleton sprites="${figure}/">
  <Bone name="body" y="50"/>
  <Bone name="hand" parent="body" x="20"/>
  <Slot name="body" bone="body" attachment="body"/>
  <Slot name="weapon" bone="hand" attachment="weapon_0_0"/>
  <Slot name="glow" bone="body" attachment="glow" color="#ff0000" blend="add"/>
  <Attachment slot="weapon" name="range_weapon" sprite="bow"/>
  <Animation name="run" duration="1">
    <Bone name="body" y="0:0 1:10:linear"/>
  </Animation>
  <Animation name="swing" duration="0.5">
    <Slot name="weapon" attachment="0:-"/>
  </Animation>
</Skeleton>)";

class SkeletonLook : public testing::SkeletonTest {
 protected:
  SkeletonLook() {
    for (const char* figure : {"hero1", "hero2"})
      for (const char* part : {"body", "weapon_0_0", "weapon_1_2", "glow"})
        sprites_.add(std::string(figure) + "/" + part, {{-10, -20}, {10, 20}}, {{0.25, 0.5}, {0.5, 1}});
    // Outside both figures' folders, so range_weapon gives either hero the same bow.
    sprites_.add("bow", {{-5, -5}, {5, 5}});
    write("Skeletons/rigs/hero", kHero);
    write("Skeletons/hero1", R"(<Skeleton base="Skeletons/rigs/hero" figure="hero1"/>)");
    write("Skeletons/hero2", R"(<Skeleton base="Skeletons/rigs/hero" figure="hero2">
  <Bone name="hand" x="30"/>
  <Animation name="idle" duration="1"/>
</Skeleton>)");
  }

  Sprite sprite(const std::string& name) const { return sprites_.findSprite(name); }
};

TEST_F(SkeletonLook, ASlotSwitchesItsAttachmentByName) {
  Skeleton hero(load("Skeletons/hero1"));
  EXPECT_EQ(hero.slot("weapon")->sprite, sprite("hero1/weapon_0_0"));
  EXPECT_TRUE(hero.setAttachment("weapon", "weapon_1_2"));
  EXPECT_EQ(hero.slot("weapon")->sprite, sprite("hero1/weapon_1_2"));
  EXPECT_TRUE(hero.setAttachment("weapon", "range_weapon"));  // the slot's named attachment
  EXPECT_EQ(hero.slot("weapon")->sprite, sprite("bow"));
  EXPECT_FALSE(hero.setAttachment("weapon", "weapon_9_9"));  // no such sprite: the slot keeps what it wore
  EXPECT_FALSE(hero.setAttachment("cape", "weapon_1_2"));
  // The name that is worn, not the sprite behind it; the two refused calls left it alone.
  EXPECT_EQ(hero.slot("weapon")->attachment(), "range_weapon");

  // An animation that keys the slot shows its own choice while it plays; the worn one returns after it.
  hero.setMixDuration(0);
  hero.setAnimation(0, "swing", false);
  hero.update(0.1);
  EXPECT_EQ(hero.slot("weapon")->sprite, nullptr);
  // Accepted but not shown, as swing still keys the slot. The choice is remembered and appears
  // once the track is cleared and the pose updated; the mix of 0 leaves no fade in between.
  EXPECT_TRUE(hero.setAttachment("weapon", "weapon_1_2"));
  EXPECT_EQ(hero.slot("weapon")->sprite, nullptr);
  hero.clearTrack(0);
  hero.update(0.1);
  EXPECT_EQ(hero.slot("weapon")->sprite, sprite("hero1/weapon_1_2"));
}

TEST_F(SkeletonLook, ALiveSkeletonTakesNewDataAndPlaysOn) {
  Skeleton hero(load("Skeletons/hero1"));
  hero.setAnimation(0, "run", true);
  hero.update(0.25);
  hero.setAttachment("weapon", "weapon_1_2");
  hero.setFlipX(true);
  hero.setSpeed(2);

  hero.setData(load("Skeletons/hero2"));
  EXPECT_EQ(hero.current(0)->name(), "run");
  EXPECT_NEAR(hero.current(0)->time, 0.25, 1e-12);
  EXPECT_EQ(hero.slot("weapon")->sprite, sprite("hero2/weapon_1_2"));  // worn gear carried over by name
  EXPECT_EQ(hero.slot("body")->sprite, sprite("hero2/body"));          // the new figure's own look
  // hero2's own 30, where the rig has 20. It is positive with the flip on, so a bone's world
  // transform leaves the mirroring out.
  EXPECT_NEAR(hero.bone("hand")->world.origin.x, 30, 1e-9);
  EXPECT_TRUE(hero.flipX());
  EXPECT_EQ(hero.speed(), 2);
  EXPECT_TRUE(hero.setAnimation(0, "idle", true));

  hero.setData(load("Skeletons/hero1"));  // "idle" is not in the old figure: the track stops
  EXPECT_EQ(hero.current(0), nullptr);
}

TEST_F(SkeletonLook, SlotsDrawInOrderUnderTheirBonesWithTintFlipAndBlend) {
  Skeleton hero(load("Skeletons/hero1"));
  hero.setTint({0.5f, 1, 1, 0.5f});
  hero.setFlipX(true);
  render::DrawList list;
  // No update has run: a new Skeleton already stands in its rest pose.
  hero.draw(list, Affine::of({1000, 0}));

  // Three slots of four vertices each, in slot order: body from 0, weapon from 4, glow from 8.
  ASSERT_EQ(list.vertices().size(), 12u);
  // The weapon: its box (-10..10, -20..20) on the hand at (20, 50), mirrored, then moved by 1000.
  const render::Vertex* weapon = &list.vertices()[4];
  // 20 - 10 = 10 is mirrored to -10 and moved to 990; the opposite corner goes from 30 to -30 to
  // 970.
  EXPECT_FLOAT_EQ(weapon[0].x, 990);  // bottom-left of the box, now on the right
  EXPECT_FLOAT_EQ(weapon[0].y, 30);
  EXPECT_FLOAT_EQ(weapon[2].x, 970);
  EXPECT_FLOAT_EQ(weapon[2].y, 70);
  EXPECT_FLOAT_EQ(weapon[0].u, 0.25f);  // the page's v runs downwards
  EXPECT_FLOAT_EQ(weapon[0].v, 1);
  EXPECT_FLOAT_EQ(weapon[2].v, 0.5f);
  EXPECT_FLOAT_EQ(weapon[0].color.r, 0.5f);
  EXPECT_FLOAT_EQ(weapon[0].color.a, 0.5f);

  const render::Vertex& glow = list.vertices()[8];
  // The slot's #ff0000 times the tint: red is halved, green stays 0.
  EXPECT_FLOAT_EQ(glow.color.r, 0.5f);
  EXPECT_FLOAT_EQ(glow.color.g, 0);
  // Body and weapon share a run; the glow's additive blend takes one of its own.
  ASSERT_EQ(list.runs().size(), 2u);
  EXPECT_EQ(list.runs()[1].blend, render::Blend::Additive);

  hero.setAttachment("weapon", "-");
  // weapon and glow point into the list and must not be read after this. The emptied slot adds no
  // vertices, so two slots give 8.
  list.clear();
  hero.draw(list, Affine{});
  EXPECT_EQ(list.vertices().size(), 8u);
  EXPECT_EQ(hero.sortingOrder(), 0);
}

}  // namespace
}  // namespace engine::skeleton
