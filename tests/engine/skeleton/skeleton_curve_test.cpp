#include <cmath>
#include <numbers>

#include "skeleton_fixture.h"

namespace engine::skeleton {
namespace {

class SkeletonCurves : public testing::SkeletonTest {
 protected:
  SkeletonCurves() {
    sprites_.add("dot", {{-1, -1}, {1, 1}});
    write("Skeletons/arm", R"(<Skeleton>
  <Bone name="arm" x="10" y="5" rotation="30" scaleX="2" scaleY="1"/>
  <Slot name="hand" bone="arm" attachment="dot" color="#ff000080"/>
  <Animation name="move" duration="2">
    <Bone name="arm" x="0:0 1:100:linear" y="0:0 1:100" rotate="0:0 1:90:outQuad" scale="0:1 1:3:linear"
          scaleY="0:1 2:2:step"/>
    <Slot name="hand" alpha="0.5:1 1.5:0:linear" color="0:#000000 1:#ffffff:linear" attachment="0:- 1:dot"/>
  </Animation>
</Skeleton>)");
    skeleton_ = std::make_unique<Skeleton>(load("Skeletons/arm"));
    skeleton_->setAnimation(0, "move", false);
  }

  void at(double time) {
    skeleton_->reset();
    skeleton_->setAnimation(0, "move", false);
    skeleton_->update(time);
  }

  std::unique_ptr<Skeleton> skeleton_;
};

TEST_F(SkeletonCurves, BoneCurvesAddToTheRestPoseOrMultiplyIt) {
  struct Case {
    double time;
    Vec2 position;
    double rotation;
    Vec2 scale;
  } cases[] = {
      // x linear, y inOutSine by default, rotate outQuad; scale multiplies both axes, scaleY steps at its key.
      {0, {10, 5}, 30, {2, 1}},
      {0.25, {35, 5 + 100 * (1 - std::cos(std::numbers::pi * 0.25)) / 2}, 30 + 90 * (1 - 0.75 * 0.75), {3, 1.5}},
      {0.5, {60, 55}, 30 + 67.5, {4, 2}},
      {1, {110, 105}, 120, {6, 3}},
      {1.9, {110, 105}, 120, {6, 3}},  // after the last key the curve holds; the step has not come yet
      {2, {110, 105}, 120, {6, 6}},
  };
  for (const Case& c : cases) {
    at(c.time);
    const BonePose& arm = *skeleton_->bone("arm");
    EXPECT_NEAR(arm.position.x, c.position.x, 1e-9) << c.time;
    EXPECT_NEAR(arm.position.y, c.position.y, 1e-9) << c.time;
    EXPECT_NEAR(arm.rotation, c.rotation, 1e-9) << c.time;
    EXPECT_NEAR(arm.scale.x, c.scale.x, 1e-9) << c.time;
    EXPECT_NEAR(arm.scale.y, c.scale.y, 1e-9) << c.time;
  }
}

TEST_F(SkeletonCurves, SlotCurvesSetColourAlphaAndAttachment) {
  struct Case {
    double time;
    float red, alpha;
    bool shown;
  } cases[] = {
      {0, 0, 1, false},  // before its first key alpha holds that key's value
      {0.5, 0.5f, 1, false},
      {1, 1, 0.5f, true},
      {1.75, 1, 0, true},
  };
  for (const Case& c : cases) {
    at(c.time);
    const SlotPose& hand = *skeleton_->slot("hand");
    EXPECT_NEAR(hand.color.r, c.red, 1e-6) << c.time;
    EXPECT_NEAR(hand.color.a, c.alpha, 1e-6) << c.time;
    EXPECT_EQ(hand.sprite != nullptr, c.shown) << c.time;
  }
  skeleton_->clearTracks();
  skeleton_->setMixDuration(0);
  skeleton_->update(0);
  EXPECT_NEAR(skeleton_->slot("hand")->color.a, 128 / 255.0, 1e-6);  // back to the slot's own colour
}

TEST_F(SkeletonCurves, TheWorldTransformChainsParentsAndTheFlipMirrorsTheBounds) {
  write("Skeletons/chain", R"(<Skeleton>
  <Bone name="upper" x="100" rotation="90"/>
  <Bone name="lower" parent="upper" x="50" scaleX="2"/>
  <Slot name="tip" bone="lower" attachment="dot" x="10"/>
</Skeleton>)");
  Skeleton chain(load("Skeletons/chain"));
  // The tip sits 10 along the lower bone (stretched ×2), which sits 50 along the upper one, turned to face up.
  const Vec2 tip = chain.slot("tip")->world * Vec2{0, 0};
  EXPECT_NEAR(tip.x, 100, 1e-9);
  EXPECT_NEAR(tip.y, 70, 1e-9);
  // The 2 × 2 dot is stretched along the lower bone, which points up.
  const Rect box = chain.bounds();
  EXPECT_NEAR(box.min.x, 99, 1e-9);
  EXPECT_NEAR(box.min.y, 68, 1e-9);
  EXPECT_NEAR(box.max.y, 72, 1e-9);
  chain.setFlipX(true);
  EXPECT_NEAR(chain.bounds().min.x, -101, 1e-9);
  EXPECT_NEAR(chain.bounds().max.x, -99, 1e-9);
}

}  // namespace
}  // namespace engine::skeleton
