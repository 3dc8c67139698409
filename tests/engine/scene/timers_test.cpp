/*
 * Checks when delayed calls and routine waits come due on the engine, tween and real clocks. The
 * fixture's probe stores the engine time of each ping in `pingTimes`, and the tests compare the
 * number and times of the calls after running frames. Calls are handled in steps of kStepSeconds,
 * so a call runs at the first step that reaches its due time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/probe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

struct Timing : ::testing::Test {
  std::vector<std::string> log;
  World world;
  // Owned by the world; it stays null until SetUp has run.
  Probe* p = nullptr;
  std::vector<double> pingTimes;

  void SetUp() override {
    p = &world.scene().createRoot("a").add<Probe>();
    p->onPing = [this](Probe&) { pingTimes.push_back(world.clocks().engineTime()); };
  }
};

TEST_F(Timing, AFreezeStopsEngineTimersAndWaitsWhileRealTimeGoesOn) {
  int realTicks = 0, engineTicks = 0;
  // The wait function is a parameter, so one routine body serves both clocks. It captures nothing,
  // and `count` must outlive the routine.
  auto every = [](auto wait, int& count) -> Routine {
    for (;;) {
      co_await wait(0.1);
      ++count;
    }
  };
  p->startRoutine(every(waitRealSeconds, realTicks));
  p->startRoutine(every(waitSeconds, engineTicks));
  p->invokeRepeating("ping", 0.1, 0.1);
  run(world, 0.5);
  world.clocks().setTimeScale(0);
  const double frozenAt = world.clocks().engineTime();
  run(world, 1);
  EXPECT_EQ(world.clocks().engineTime(), frozenAt);
  EXPECT_EQ(pingTimes.size(), 5u);
  EXPECT_EQ(engineTicks, 5);
  // Real waits went on through the freeze: 0.5 s and 1 s at 0.1 s each make 15.
  EXPECT_EQ(realTicks, 15);
  world.clocks().setTimeScale(1);
  run(world, 0.5);
  EXPECT_EQ(pingTimes.size(), 10u);
  EXPECT_EQ(engineTicks, 10);
  EXPECT_EQ(realTicks, 20);
}

TEST_F(Timing, TheTweenClockKeepsItsOwnScale) {
  world.clocks().setTimeScale(0);
  run(world, 1);
  EXPECT_EQ(world.clocks().engineTime(), 0);
  EXPECT_NEAR(world.clocks().tweenTime(), 1, 1e-9);
  world.clocks().setTimeScale(1);
  world.clocks().setTweenTimeScale(0.5);
  run(world, 1);
  EXPECT_NEAR(world.clocks().engineTime(), 1, 1e-9);
  // One second at scale 1 plus one second at scale 0.5.
  EXPECT_NEAR(world.clocks().tweenTime(), 1.5, 1e-9);
}

TEST_F(Timing, ARepeatingCallCatchesUpWhenSeveralFallDueInOneStep) {
  p->invokeRepeating("ping", 0.005, 0.005);
  world.frame(kStepSeconds);
  // One step of 0.02 s covers four periods of 0.005 s, and none of them is dropped.
  EXPECT_EQ(pingTimes.size(), 4u);
  p->cancelInvoke();
  pingTimes.clear();
  // A long frame steps several times, and every call runs at the step in which it fell due.
  p->invokeRepeating("ping", 0.05, 0.05);
  world.frame(0.2);
  EXPECT_EQ(pingTimes.size(), 4u);
  // One step has already run, so the calls are counted from 0.02. The first is due 0.05 s later,
  // which is 2.5 steps and rounds up to 3, giving 0.08. Subtracting 1e-9 keeps a delay of exactly
  // 5 steps from rounding up to 6.
  const double start = 0.02;
  for (std::size_t i = 0; i < pingTimes.size(); ++i)
    EXPECT_NEAR(pingTimes[i], start + std::ceil((0.05 * (i + 1)) / kStepSeconds - 1e-9) * kStepSeconds, 1e-9);
}

TEST_F(Timing, CallsRunInTheOrderTheyFallDueAndThenInTheOrderTheyWereAsked) {
  Probe& other = world.scene().createRoot("b").add<Probe>();
  std::vector<std::string> order;
  p->onPing = [&](Probe&) { order.push_back("a"); };
  other.onPing = [&](Probe&) { order.push_back("b"); };
  other.invoke("ping", 0.04);
  p->invoke("ping", 0.04);
  p->invoke("ping", 0.02);
  run(world, 0.1);
  // The first "a" was asked for last but is due at 0.02. The two calls due at 0.04 keep the order
  // in which they were asked.
  EXPECT_THAT(order, ElementsAre("a", "b", "a"));
}

TEST_F(Timing, DelaysThatNeverComeAreLegal) {
  const double never[] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300};
  for (double delay : never) p->invoke("ping", delay);
  p->invokeRepeating("ping", 0.02, std::numeric_limits<double>::infinity());  // once
  run(world, 1);
  EXPECT_EQ(pingTimes.size(), 1u);
  // The three calls that never fall due are still pending, and cancelling by name removes them
  // together.
  EXPECT_TRUE(p->isInvoking("ping"));
  p->cancelInvoke("ping");
  EXPECT_FALSE(p->isInvoking());
}

TEST_F(Timing, ACallAskedForInsideACallWaitsForTheNextStep) {
  p->onPing = [this](Probe& self) {
    pingTimes.push_back(world.clocks().engineTime());
    // With a delay of 0 the new call could run in the same step; the times below show one call per
    // step instead.
    if (pingTimes.size() < 3) self.invoke("ping", 0);
  };
  p->invoke("ping", 0);
  run(world, 0.2);
  EXPECT_THAT(pingTimes, ElementsAre(0.02, 0.04, 0.06));
}

TEST_F(Timing, AnUnknownMessageIsAnErrorThatNamesIt) {
  try {
    // The name is checked when the call is asked for, not a second later when it would fall due.
    p->invoke("nothing", 1);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("\"nothing\""));
  }
}

}  // namespace
}  // namespace engine::testing
