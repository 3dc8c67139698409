/*
 * Drives a Tweens directly, without a world: tests add tweens on a plain Thing, advance time by
 * calling update with a step of their choice, and check values and callback counts. The fixture's
 * Tweens has linear, independent defaults; tests that build another one set what they need on the
 * tween itself.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine::tween {
namespace {

constexpr double kStep = 0.02;

// Something a tween moves, standing in for an object.
struct Thing {
  Vec2 position{0, 0};
  std::shared_ptr<Lifetime> lifetime = std::make_shared<Lifetime>();
  Target target() { return {this, lifetime}; }
};

// The same number at every call, so that a run gives the same result each time.
double half() { return 0.5; }

class TweensTest : public ::testing::Test {
 protected:
  TweensTest() : tweens(half) { tweens.defaults = {.ease = Ease::Linear, .independent = true}; }

  Tween& move(Thing& thing, Vec2 to, double seconds) {
    return tweens.to<Vec2>(
        thing.target(), [&thing] { return thing.position; }, [&thing](Vec2 p) { thing.position = p; }, to, seconds);
  }
  // Lets `seconds` of tween time pass in ticks of 0.02 s.
  void pass(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) tweens.update(kStep, kStep);
  }

  Tweens tweens;
  Thing thing;
};

TEST_F(TweensTest, ALoopingTimerFiresOnEverySecondAtAnyFrameRate) {
  // 0.03 s frames do not divide a second: the time past each loop's end must carry into the next.
  for (const double frame : {1.0 / 15, 1.0 / 40, 1.0 / 144, 0.03}) {
    Tweens clocks(half);
    std::vector<int> loopFrames;
    int frameNumber = 0;
    clocks.wait(thing.target(), 1).loops(-1).independent(true).onLoop([&] { loopFrames.push_back(frameNumber); });
    // The 1e-6 absorbs rounding in the division: 3 / 0.03 a hair above 100 would otherwise give
    // 101. With 0.03 s frames the loops end in frames 34, 67 and 100; dropping the overshoot at
    // each loop would give 34, 68 and 102.
    const auto firstFrameAtOrAfter = [frame](int second) { return static_cast<int>(std::ceil(second / frame - 1e-6)); };
    for (frameNumber = 1; frameNumber <= firstFrameAtOrAfter(10); ++frameNumber) clocks.update(frame, frame);
    ASSERT_EQ(loopFrames.size(), 10u) << frame;
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(loopFrames[s - 1], firstFrameAtOrAfter(s)) << frame << " at " << s;
  }
}

TEST_F(TweensTest, LoopsShorterThanATickCatchUp) {
  // A spinner's 0.003 s loops: six or seven fall due in every tick, and each one is reported.
  int loops = 0;
  tweens.wait(thing.target(), 0.003).loops(-1).onLoop([&] { ++loops; });
  pass(0.02);
  EXPECT_EQ(loops, 6);
  pass(0.98);
  EXPECT_EQ(loops, 333);
}

TEST_F(TweensTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    Loop type;
    int count;
    double at;  // seconds into a 1 s move from 0 to 100
    double expected;
    int loopsSeen;
  } cases[] = {
      {Loop::Restart, 3, 1.5, 50, 1}, {Loop::Restart, 3, 3, 100, 3}, {Loop::Yoyo, 2, 1.25, 75, 1},
      {Loop::Yoyo, 2, 2, 0, 2},       {Loop::Yoyo, 3, 3, 100, 3},    {Loop::Yoyo, -1, 6.5, 50, 6},
  };
  // A loop lasts 1 s, so c.at tells both the finished loops and the place in the current one. Yoyo
  // at 1.25 is a quarter into the way back, 100 - 25 = 75; at 6.5 six loops are over and the
  // seventh runs forward, giving 50.
  for (const Case& c : cases) {
    Tweens run(half);
    Thing moved;
    int loops = 0, completions = 0;
    run.to<Vec2>(
           moved.target(), [&] { return moved.position; }, [&](Vec2 p) { moved.position = p; }, {100, 0}, 1)
        .ease(Ease::Linear)
        .independent(true)
        .loops(c.count, c.type)
        .onLoop([&] { ++loops; })
        .onComplete([&] { ++completions; });
    for (int i = 0; i < static_cast<int>(c.at / 0.05 + 0.5); ++i) run.update(0.05, 0.05);
    EXPECT_NEAR(moved.position.x, c.expected, 1e-9) << c.count << " at " << c.at;
    // The last loop is reported through onLoop as well as onComplete, and an endless tween never
    // completes.
    EXPECT_EQ(loops, c.loopsSeen) << c.count << " at " << c.at;
    EXPECT_EQ(completions, c.count > 0 && c.at >= c.count ? 1 : 0) << c.count << " at " << c.at;
  }
}

TEST_F(TweensTest, CallbacksMayKillAndAddTweens) {
  Thing other;
  int otherCompletions = 0, laterCompletions = 0;
  move(other, {10, 0}, 1).onComplete([&] { ++otherCompletions; });
  move(thing, {10, 0}, 0.1).onComplete([&] {
    // The update that runs this callback is still under way, so it must cope with tweens ending
    // and being added meanwhile.
    tweens.kill(&other, /*complete=*/true);
    tweens.kill(&thing, /*complete=*/true);  // itself, already done: nothing
    move(thing, {20, 0}, 0.1).onComplete([&] { ++laterCompletions; });
  });
  pass(0.1);
  EXPECT_EQ(otherCompletions, 1);
  EXPECT_EQ(other.position.x, 10);
  EXPECT_EQ(thing.position.x, 10);  // the new tween waits for the next update
  pass(0.1);
  EXPECT_EQ(thing.position.x, 20);
  EXPECT_EQ(laterCompletions, 1);
}

TEST_F(TweensTest, ADelayedTweenStartsFromWhereItsTargetStandsThen) {
  int fired = 0;
  move(thing, {100, 0}, 1).delay(0.5);
  // An infinite delay keeps the tween registered but never starts it. The move is over at 1.5 s,
  // so the isTweening check at the end rests on this one alone.
  tweens.wait(thing.target(), 0).delay(std::numeric_limits<double>::infinity()).onComplete([&] { ++fired; });
  pass(0.4);
  thing.position = {50, 0};
  pass(0.6);
  // Started at 0.5 s from 50 and half done at 1 s: 50 + (100 - 50) / 2 = 75. Starting from 0 would
  // give 50.
  EXPECT_NEAR(thing.position.x, 75, 1e-9);
  pass(1000);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(tweens.isTweening(&thing));
}

TEST_F(TweensTest, AShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  thing.position = {300, -160};
  tweens.shake(
      thing.target(), [&] { return thing.position; }, [&](Vec2 p) { thing.position = p; }, 0.5,
      {.strength = {20, 8}, .vibrato = 20, .randomness = 90, .snapping = true, .fadeOut = true});
  double widest = 0;
  // The shake lasts 25 ticks; 24 are checked against the limits, and the last must restore the
  // start exactly.
  for (int i = 0; i < 24; ++i) {
    pass(kStep);
    const Vec2 offset = thing.position - Vec2(300, -160);
    EXPECT_LE(std::abs(offset.x), 20);
    EXPECT_LE(std::abs(offset.y), 8);
    EXPECT_EQ(thing.position.x, std::round(thing.position.x));
    widest = std::max(widest, length(offset));
  }
  EXPECT_GT(widest, 4);
  pass(kStep);
  EXPECT_EQ(thing.position, Vec2(300, -160));
}

TEST_F(TweensTest, AValueTweenHandsEveryStepItsNumber) {
  std::vector<double> seen;
  tweens.value(thing.target(), 300, 0, 0.1, [&](double v) { seen.push_back(v); }).ease(Ease::Linear);
  pass(0.1);
  // Five ticks of 0.02 s give 240, 180, 120, 60 and 0; the starting 300 is not handed out.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_NEAR(seen[0], 240, 1e-9);
  EXPECT_EQ(seen.back(), 0);
}

}  // namespace
}  // namespace engine::tween
