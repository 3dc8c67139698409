#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "skeleton_fixture.h"

namespace engine::skeleton {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr double kStep = 0.02;

class SkeletonPlayback : public testing::SkeletonTest {
 protected:
  SkeletonPlayback() {
    write("Skeletons/walker", R"(<Skeleton>
  <Bone name="leg"/>
  <Animation name="walk" duration="0.35">
    <Bone name="leg" x="0:0 0.35:35:linear"/>
    <Event time="0" name="lift"/>
    <Event time="0.05" name="step"/>
    <Event time="0.2" name="push"/>
    <Event time="0.35" name="land"/>
  </Animation>
  <Animation name="attack" duration="0.4">
    <Bone name="leg" x="0:100"/>
    <Event time="0.3" name="attack_end"/>
  </Animation>
  <Animation name="idle" duration="1">
    <Bone name="leg" x="0:-100"/>
    <Event time="0.3" name="breath"/>
  </Animation>
</Skeleton>)");
    skeleton_ = std::make_unique<Skeleton>(load("Skeletons/walker"));
    skeleton_->onEvent(
        [this](const TrackEntry& entry, const Event& event) { heard_.push_back(entry.name() + ":" + event.name); });
    skeleton_->onComplete([this](const TrackEntry& entry) { heard_.push_back(entry.name() + " done"); });
  }

  void steps(int count) {
    for (int i = 0; i < count; ++i) skeleton_->update(kStep);
  }

  std::unique_ptr<Skeleton> skeleton_;
  std::vector<std::string> heard_;
};

TEST_F(SkeletonPlayback, AtHighSpeedEveryEventTimeCrossedFiresOnceInOrder) {
  skeleton_->setSpeed(50);
  skeleton_->setAnimation(0, "walk", true);
  steps(30);  // 30 s of animation: 85 whole loops of 0.35 s and 0.25 s of the 86th
  std::vector<std::string> expected;
  for (int loop = 1; loop <= 86; ++loop) {
    for (const char* name : {"walk:lift", "walk:step", "walk:push"}) expected.push_back(name);
    if (loop == 86) break;
    expected.push_back("walk:land");
    expected.push_back("walk done");
  }
  EXPECT_THAT(heard_, ElementsAreArray(expected));
  EXPECT_EQ(skeleton_->current(0)->loops, 85);
}

TEST_F(SkeletonPlayback, TrackSpeedAndSkeletonSpeedMultiply) {
  skeleton_->setAnimation(0, "walk", true, 2.5);
  skeleton_->setSpeed(2);
  skeleton_->update(0.03);  // 0.15 s of the walk
  EXPECT_THAT(heard_, ElementsAre("walk:lift", "walk:step"));
  EXPECT_NEAR(skeleton_->bone("leg")->position.x, 15, 1e-9);

  skeleton_->setSpeed(0);  // the game's freeze: no time passes, nothing fires
  steps(100);
  EXPECT_EQ(heard_.size(), 2u);
  EXPECT_NEAR(skeleton_->current(0)->time, 0.15, 1e-12);
}

TEST_F(SkeletonPlayback, AOneShotCompletesOnceAndHoldsItsLastPose) {
  skeleton_->setAnimation(0, "attack", false);
  steps(50);
  EXPECT_THAT(heard_, ElementsAre("attack:attack_end", "attack done"));
  EXPECT_TRUE(skeleton_->current(0)->ended);
  EXPECT_EQ(skeleton_->current(0)->name(), "attack");
  EXPECT_EQ(skeleton_->bone("leg")->position.x, 100);
}

TEST_F(SkeletonPlayback, AHandlerThatReplacesTheAnimationGetsTheRestOfTheStep) {
  // The defense hero's rule: at the end of every loop of the walk, play "idle".
  skeleton_->onComplete([this](const TrackEntry& entry) {
    heard_.push_back(entry.name() + " done");
    if (entry.name() == "walk") skeleton_->setAnimation(0, "idle", true);
  });
  skeleton_->setAnimation(0, "walk", true);
  skeleton_->update(1);  // 0.35 s of walk, then 0.65 s of idle
  EXPECT_THAT(heard_, ElementsAre("walk:lift", "walk:step", "walk:push", "walk:land", "walk done", "idle:breath"));
  EXPECT_NEAR(skeleton_->current(0)->time, 0.65, 1e-12);
}

TEST_F(SkeletonPlayback, QueuedAnimationsFollowOneAnother) {
  skeleton_->setAnimation(0, "attack", false);
  skeleton_->addAnimation(0, "walk", false);
  skeleton_->addAnimation(0, "idle", true);
  skeleton_->update(0.5);  // attack 0.4, walk 0.1
  EXPECT_THAT(heard_, ElementsAre("attack:attack_end", "attack done", "walk:lift", "walk:step"));
  skeleton_->update(0.7);  // walk to its end at 0.75, then 0.45 s of idle
  EXPECT_EQ(skeleton_->current(0)->name(), "idle");
  EXPECT_THAT(heard_, ElementsAre("attack:attack_end", "attack done", "walk:lift", "walk:step", "walk:push",
                                  "walk:land", "walk done", "idle:breath"));

  heard_.clear();
  skeleton_->addAnimation(0, "attack", false);  // after a looping animation: at the end of its loop
  skeleton_->update(0.9);                       // idle ends after 0.55 s, then 0.35 s of the attack
  EXPECT_THAT(heard_, ElementsAre("idle done", "attack:attack_end"));
}

TEST_F(SkeletonPlayback, AReplacedAnimationBlendsIntoTheNext) {
  skeleton_->setAnimation(0, "attack", true);
  skeleton_->update(kStep);
  EXPECT_EQ(skeleton_->bone("leg")->position.x, 100);  // the first animation shows at once

  // The game clears the track before it plays; the pose still fades over the mix (0.1 s).
  skeleton_->clearTrack(0);
  skeleton_->setAnimation(0, "idle", true);
  skeleton_->update(0.025);
  EXPECT_NEAR(skeleton_->bone("leg")->position.x, 50, 1e-9);
  skeleton_->update(0.025);
  EXPECT_NEAR(skeleton_->bone("leg")->position.x, 0, 1e-9);
  skeleton_->update(0.05);
  EXPECT_NEAR(skeleton_->bone("leg")->position.x, -100, 1e-9);

  skeleton_->clearTrack(0);  // nothing to play: back to the rest pose over the mix
  skeleton_->update(0.05);
  EXPECT_NEAR(skeleton_->bone("leg")->position.x, -50, 1e-9);
  skeleton_->update(0.05);
  EXPECT_NEAR(skeleton_->bone("leg")->position.x, 0, 1e-9);
}

TEST_F(SkeletonPlayback, AHigherTrackOverridesWhatBothSet) {
  skeleton_->setAnimation(0, "walk", true);
  skeleton_->setAnimation(1, "attack", false);
  skeleton_->update(0.1);
  EXPECT_EQ(skeleton_->bone("leg")->position.x, 100);
  EXPECT_THAT(heard_, ElementsAre("walk:lift", "walk:step"));  // both tracks play on
}

TEST_F(SkeletonPlayback, AHandlerMayDestroyTheSkeleton) {
  skeleton_->onEvent([this](const TrackEntry&, const Event& event) {
    heard_.push_back(event.name);
    skeleton_.reset();
  });
  skeleton_->setAnimation(0, "walk", true);
  skeleton_->update(1);
  EXPECT_THAT(heard_, ElementsAre("lift"));
  EXPECT_EQ(skeleton_, nullptr);
}

TEST_F(SkeletonPlayback, AnUnknownAnimationChangesNothing) {
  skeleton_->setAnimation(0, "walk", true);
  EXPECT_FALSE(skeleton_->setAnimation(0, "fly", true));
  EXPECT_FALSE(skeleton_->setAnimation(Skeleton::kMaxTracks, "walk", true));
  EXPECT_EQ(skeleton_->current(0)->name(), "walk");
}

}  // namespace
}  // namespace engine::skeleton
