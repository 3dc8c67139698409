/*
 * Checks what happens to handles, timers, routines and messages when their object is destroyed or
 * deactivated, often from within its own callback. Each test spawns probes, gives them an onPing
 * action that destroys something, and runs frames. The log, the counters and the sizes of the
 * world's timer and routine lists then show what still ran. Handles go empty at the moment of
 * destruction, whereas the disable and destroy hooks of a plain destroy() wait until the step
 * settles.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/probe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Counts once a step until it is ended.
Routine countSteps(int& count) {
  for (;;) {
    ++count;
    co_await waitSeconds(kStepSeconds);
  }
}

struct Lifetime : ::testing::Test {
  // Declared before the world so that it is destroyed after it; probes may still write here while
  // the world is torn down.
  std::vector<std::string> log;
  World world;

  Probe& spawn(const std::string& name, Object* parent = nullptr) {
    auto object = world.make(name);
    Probe& p = probe(*object, log, name);
    if (parent)
      parent->adopt(std::move(object));
    else
      world.scene().addRoot(std::move(object));
    return p;
  }
};

TEST_F(Lifetime, AnObjectThatDestroysItselfInItsOwnRepeatingCallHearsNothingMore) {
  Probe& p = spawn("a");
  Handle<Object> object = p.object();
  Handle<Probe> component = p;
  int pings = 0, routineSteps = 0;
  bool emptyAtOnce = false;
  p.onPing = [&](Probe& self) {
    // The first two calls return here, and the third destroys the object from inside its own
    // repeating call.
    if (++pings < 3) return;
    self.object().destroy();
    // Read within the same callback, so it shows that the handles empty at once and not at the end
    // of the step.
    emptyAtOnce = !object && !component;
  };
  p.invokeRepeating("ping", kStepSeconds, kStepSeconds);
  p.startRoutine(countSteps(routineSteps));
  p.logSteps = true;
  run(world, 1);
  EXPECT_EQ(pings, 3);
  EXPECT_TRUE(emptyAtOnce);
  EXPECT_EQ(routineSteps, 3);  // once at its start, then after each of the first two steps
  EXPECT_EQ(world.scene().rootCount(), 0u);
  EXPECT_EQ(world.timers().size(), 0u);
  EXPECT_EQ(world.routines().size(), 0u);
  // The third step's call came before the step's updates, which the object no longer got.
  EXPECT_THAT(log, ElementsAre("a.wake", "a.enable", "a.start", "a.ping", "a.step", "a.ping", "a.step", "a.ping",
                               "a.disable", "a.destroy"));
}

TEST_F(Lifetime, DestroyingTheSenderFromInsideABroadcastStopsItThere) {
  Probe& parent = spawn("p");
  Probe& first = spawn("first", &parent.object());
  spawn("second", &parent.object());
  first.onPing = [&](Probe&) { parent.object().destroy(); };
  parent.object().broadcast("ping");
  // "second" has no ping because its parent was destroyed while "first" was handling the message.
  // No disable or destroy entries appear, as no frame has run since.
  EXPECT_THAT(log, ElementsAre("p.wake", "p.enable", "first.wake", "first.enable", "second.wake", "second.enable",
                               "p.ping", "first.ping"));
}

TEST_F(Lifetime, DestroyingAtOnceFromInsideItsOwnRoutineIsSafeAndEndsTheRoutine) {
  Probe& p = spawn("a");
  int after = 0;
  // Captures nothing and takes all it needs as parameters: those are kept in the coroutine's own
  // frame, while captures would stay in the lambda object.
  auto selfDestroy = [](Probe& self, int& after) -> Routine {
    co_await waitSeconds(0.1);
    self.object().destroyNow();
    self.note("still here");  // the memory stays until the step settles
    co_await nextFrame();
    ++after;
  };
  p.startRoutine(selfDestroy(p, after));
  run(world, 0.5);
  EXPECT_EQ(after, 0);
  // destroyNow runs the hooks before it returns, so "a.still here" comes after "a.destroy".
  EXPECT_THAT(log, ElementsAre("a.wake", "a.enable", "a.start", "a.disable", "a.destroy", "a.still here"));
}

TEST_F(Lifetime, DeactivationEndsARoutineForGood) {
  Probe& p = spawn("a");
  int steps = 0;
  p.startRoutine(countSteps(steps));
  run(world, 0.1);
  p.object().setActive(false);
  p.object().setActive(true);
  // Taken after the object is active again, so a routine that resumed would push the count past
  // it.
  const int before = steps;
  run(world, 0.5);
  EXPECT_EQ(steps, before);
  EXPECT_EQ(world.routines().size(), 0u);
}

TEST_F(Lifetime, HandlesStayEmptyWhenANewObjectTakesTheOldPlace) {
  Probe& parent = spawn("p");
  Probe& child = spawn("c", &parent.object());
  const Handle<Object> childObject = child.object();
  const Handle<Probe> childProbe = child;
  parent.object().destroy();
  // Destroying the parent empties handles to its child and to the child's component before a frame
  // has run.
  EXPECT_FALSE(childObject);
  EXPECT_FALSE(childProbe);
  world.frame(0.02);
  for (int i = 0; i < 100; ++i) spawn("new" + std::to_string(i));  // likely to reuse the freed memory
  EXPECT_FALSE(childObject);
  EXPECT_FALSE(childProbe);
  EXPECT_EQ(childObject.get(), nullptr);
}

TEST_F(Lifetime, AnObjectDestroyedDuringTheStepPassGetsNoLaterUpdate) {
  Probe& killer = spawn("killer");
  Probe& victim = spawn("victim");
  world.frame(0.02);
  log.clear();
  killer.logSteps = victim.logSteps = true;
  killer.onPing = [&](Probe&) { victim.object().destroy(); };
  // Just before the components' step pass, the killer is told to destroy the victim.
  world.addStepStage(World::kComponentsStage - 1, [&] {
    if (Object* k = world.scene().findRoot("killer")) k->send("ping");
  });
  world.frame(0.02);
  // The victim has step logging on, so the missing "victim.step" means that it was skipped.
  EXPECT_THAT(log, ElementsAre("killer.ping", "killer.step", "victim.disable", "victim.destroy"));
}

TEST_F(Lifetime, ACallThatDestroysAnotherObjectCancelsThatObjectsCallsOfTheSameStep) {
  Probe& killer = spawn("killer");
  Probe& victim = spawn("victim");
  killer.onPing = [&](Probe&) { victim.object().destroy(); };
  killer.invoke("ping", 0.1);
  // Due at the same time as the killer's call but asked for later, so it comes second and is
  // already cancelled.
  victim.invoke("ping", 0.1);
  victim.invokeRepeating("poke", 0.02, 0.02);
  run(world, 0.5);
  const auto heard = [&](const std::string& line) { return std::count(log.begin(), log.end(), line); };
  EXPECT_EQ(heard("victim.ping"), 0);
  EXPECT_EQ(heard("victim.poke:none"), 4);  // at 0.02 to 0.08; the one at 0.1 came after the killer's
}

TEST_F(Lifetime, ADelayedDestructionRunsOnTheEngineClockAlsoWhileInactive) {
  Probe& p = spawn("a");
  const Handle<Object> object = p.object();
  p.object().setActive(false);
  p.object().destroy(0.4);
  world.clocks().setTimeScale(0);
  run(world, 1);
  // A full real second has passed, but with the engine clock stopped none of the 0.4 s delay is
  // used up.
  EXPECT_TRUE(object);
  world.clocks().setTimeScale(1);
  // 15 frames of 0.025 s give 0.375 s, enough for 18 steps of 0.02 s, or 0.36 s. The next frame
  // completes 0.4 s and the object goes.
  run(world, 0.375);
  EXPECT_TRUE(object);
  run(world, 0.025);
  EXPECT_FALSE(object);
  EXPECT_EQ(world.scene().rootCount(), 0u);
}

TEST_F(Lifetime, AnAnswerThatComesBackAfterItsOwnerWentIsDropped) {
  Probe& p = spawn("a");
  int answers = 0;
  auto answer = whileAlive(p, [&answers](int value) { answers += value; });
  answer(1);
  p.object().destroy();
  answer(10);
  // The second answer was dropped; had it arrived, the sum would be 11.
  EXPECT_EQ(answers, 1);
}

TEST_F(Lifetime, DelayedCallsGoOnWhileInactiveAndAreDroppedWithTheObject) {
  Probe& p = spawn("a");
  int pings = 0;
  p.onPing = [&](Probe&) { ++pings; };
  p.invokeRepeating("ping", 0.1, 0.1);
  // Never falls due, so it checks that destruction also clears calls that are still waiting.
  p.invoke("ping", std::numeric_limits<double>::infinity());
  p.object().setActive(false);
  run(world, 0.5);
  // Calls at 0.1, 0.2, 0.3, 0.4 and 0.5 s all arrive although the object is inactive.
  EXPECT_EQ(pings, 5);
  EXPECT_TRUE(p.isInvoking("ping"));
  p.object().destroy();
  world.frame(0.02);
  EXPECT_EQ(world.timers().size(), 0u);
}

}  // namespace
}  // namespace engine::testing
