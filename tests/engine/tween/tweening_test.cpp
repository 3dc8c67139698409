/*
 * Runs the tween functions in a full World, so that its clocks, object lifetimes and components
 * all take part. A test starts tweens on an object or component, lets frames of fixed length pass,
 * and compares the outcome with values worked out by hand. The fixture's linear default ease makes
 * those values plain proportions of the elapsed time.
 */
#include "engine/tween/tweening.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/component_class.h"
#include "engine/scene/world.h"

namespace engine::tween {
namespace {

constexpr double kFrame = 1.0 / 40;

// The least a widget needs for colour tweens, in either of the two forms.
class Tint final : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }

 private:
  Color color_ = kWhite;
};
struct Swatch final : public Component {
  Color color = kWhite;
  float fill = 1;
  int depth = 300;
};

// Tweens as the game uses them: on objects of a running world, with the game's defaults.
class TweeningTest : public ::testing::Test {
 protected:
  TweeningTest() { tweensOf(world).defaults = {.ease = Ease::Linear, .independent = true}; }

  // Rounds to the nearest number of frames: 0.3 / kFrame may come out just under 12, and the cast
  // alone would then run 11.
  void pass(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.frame(kFrame);
  }

  World world;
  Object& timer = world.scene().createRoot("timer");
};

TEST_F(TweeningTest, AMoveIsDoneExactlyAtItsDurationOfTweenTime) {
  double doneAt = -1;
  timer.setPosition({10, 0});
  move(timer, {110, 0}, 0.5).onComplete([&] { doneAt = world.clocks().tweenTime(); });
  pass(0.3);  // tween time moves in ticks of 0.02 s
  EXPECT_NEAR(timer.position().x, 70, 1e-9);
  pass(0.5);
  EXPECT_NEAR(doneAt, 0.5, 1e-9);
  EXPECT_EQ(timer.position(), Vec2(110, 0));
}

TEST_F(TweeningTest, AnEngineFreezeLeavesTweensRunningAndTheTweenScaleStopsThem) {
  world.clocks().setTimeScale(0);
  double doneAt = -1;
  // Needs 0.5 s of tween time, 0.25 s before the stop and 0.25 s after it; the second between them
  // counts on the real clock alone, which therefore reads 1.5. The first 0.25 s is 12.5 ticks, so
  // the half tick pending at the stop must be kept.
  wait(timer, 0.5).onComplete([&] { doneAt = world.clocks().realTime(); });
  pass(0.25);
  world.clocks().setTweenTimeScale(0);
  pass(1);
  EXPECT_EQ(doneAt, -1);
  EXPECT_TRUE(isTweening(timer));
  world.clocks().setTweenTimeScale(1);
  pass(0.25);
  EXPECT_NEAR(doneAt, 1.5, 1e-9);
}

TEST_F(TweeningTest, ATweenThatIsNotIndependentFollowsTheEngineTimeScale) {
  Object& unit = world.scene().createRoot("unit");
  moveX(unit, 100, 1).independent(false);
  world.clocks().setTimeScale(0.5);
  pass(1);
  EXPECT_NEAR(unit.position().x, 50, 1e-6);
}

TEST_F(TweeningTest, KillByObjectOrIdAndAskWhatIsTweening) {
  Object& other = world.scene().createRoot("other");
  std::vector<const char*> completed;
  move(timer, {100, 0}, 1).id("slide").onComplete([&] { completed.push_back("slide"); });
  scale(timer, {2, 2}, 1).onComplete([&] { completed.push_back("grow"); });
  wait(other, 1).id("slide").onComplete([&] { completed.push_back("other"); });
  pass(0.5);

  // Matches by id across objects: the tweens of both timer and other end, the move jumps to its
  // end and both callbacks run. The scale tween has no id and goes on until kill(timer), which
  // here neither finishes it nor calls onComplete.
  EXPECT_EQ(killId(world, "slide", /*complete=*/true), 2);
  EXPECT_EQ(timer.position(), Vec2(100, 0));
  EXPECT_FALSE(isTweening(other));
  EXPECT_TRUE(isTweening(timer));
  EXPECT_EQ(kill(timer), 1);
  EXPECT_FALSE(isTweening(timer));
  pass(1);
  EXPECT_EQ(completed, (std::vector<const char*>{"slide", "other"}));
  EXPECT_NEAR(timer.scale().x, 1.5, 1e-9);  // killed halfway, left where it was
}

TEST_F(TweeningTest, DestroyingTheOwnerInsideItsOwnCallbackEndsItsTweens) {
  for (const bool now : {false, true}) {
    Object& owner = world.scene().createRoot("owner");
    int loops = 0, steps = 0, completions = 0;
    wait(owner, 0.1).loops(-1).onLoop([&] {
      ++loops;
      now ? owner.destroyNow() : owner.destroy();
    });
    // Would step 50 times and complete during the second pass if it outlived its owner, so an
    // unchanged step count and no completion show that it ended.
    value(owner, 0, 1, 1, [&](double) { ++steps; }).onComplete([&] { ++completions; });
    pass(0.1);
    const int stepsThen = steps;
    pass(1);
    EXPECT_EQ(loops, 1) << now;
    EXPECT_EQ(steps, stepsThen) << now;
    EXPECT_EQ(completions, 0) << now;
    EXPECT_EQ(tweensOf(world).running(), 0) << now;
  }
}

TEST_F(TweeningTest, TweensGoOnWhileTheirObjectIsInactive) {
  timer.setActive(false);
  int completions = 0;
  wait(timer, 0.3).onComplete([&] { ++completions; });
  pass(0.3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweeningTest, ACountdownLoopsOncePerSecondAndStopsFromItsOwnLoop) {
  int left = 3;
  std::vector<double> ticks;
  Tween& countdown = wait(timer, 1).loops(-1);
  countdown.onLoop([&] {
    ticks.push_back(world.clocks().tweenTime());
    // Kills the tween from within its own callback; without this the endless timer would also fire
    // at 4 and 5 s.
    if (--left == 0) kill(timer);
  });
  pass(5);
  ASSERT_EQ(ticks.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ticks[i], i + 1, 1e-9);
}

TEST_F(TweeningTest, WidgetsTweenTheirColourAlphaAndNumbers) {
  auto& tint = timer.add<Tint>();
  color(tint, kRed, 1);
  // Overlaps the colour tween on the same component from 0.5 s to 1 s. After 0.3 s of its own run
  // alpha is 1 - 0.3 / 0.5 = 0.4, and at the end both results must stand together.
  fade(tint, 0, 0.5).delay(0.5);
  pass(0.5);
  EXPECT_NEAR(tint.color().g, 0.5, 1e-6);
  EXPECT_EQ(tint.color().a, 1);
  pass(0.3);
  EXPECT_NEAR(tint.color().a, 0.4, 1e-6);
  EXPECT_TRUE(isTweening(tint));
  // The target is the component, so asking about the object that holds it finds nothing.
  EXPECT_FALSE(isTweening(timer));
  pass(0.2);
  EXPECT_EQ(tint.color(), kRed.withAlpha(0));

  auto& swatch = timer.add<Swatch>();
  fade(swatch, 0.25f, 0.5);
  field(swatch, swatch.fill, 0.5f, 0.3).ease(Ease::OutQuart);
  field(swatch, swatch.depth, 0, 0.7);
  EXPECT_EQ(swatch.fill, 1);  // a tween moves from the next tick on
  pass(0.5);
  EXPECT_EQ(swatch.depth, 86);  // 85.7, to the nearest whole number
  EXPECT_EQ(swatch.color, kWhite.withAlpha(0.25f));
  EXPECT_EQ(swatch.fill, 0.5f);
}

}  // namespace
}  // namespace engine::tween
