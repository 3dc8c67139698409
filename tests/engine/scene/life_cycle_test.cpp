/*
 * Pins down the order in which a component's wake, enable, start, step, frame, disable and destroy
 * hooks run. Probes write each hook into the fixture's `log`, and the tests compare that log after
 * activating, destroying, moving, changing scene or quitting. Objects are assembled outside the
 * scene and then added, which is what sets off their first hooks. Much of the work asked for is
 * carried out only when a frame runs, so the tests check the log both before and after
 * world.frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/probe.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct LifeCycle : ::testing::Test {
  std::vector<std::string> log;  // outlives the world, whose quit still writes to it
  World world;

  // An object with a probe, put into the current scene (or under `parent`) only once the probe listens.
  Object& spawn(const std::string& name, Object* parent = nullptr, bool active = true) {
    auto object = world.make(name);
    object->setActive(active);
    probe(*object, log, name);
    return parent ? parent->adopt(std::move(object)) : world.scene().addRoot(std::move(object));
  }
};

TEST_F(LifeCycle, WakesEnablesAndStartsBeforeTheFirstStepAndFrame) {
  Object& a = spawn("a");
  // Step and frame entries are off by default and have to be switched on for this test.
  a.get<Probe>()->logSteps = a.get<Probe>()->logFrames = true;
  EXPECT_THAT(log, ElementsAre("a.wake", "a.enable"));
  world.frame(0.02);
  EXPECT_THAT(log, ElementsAre("a.wake", "a.enable", "a.start", "a.step", "a.frame"));
}

TEST_F(LifeCycle, DeactivationDisablesTheSubtreeAndReactivationDoesNotWakeOrStartAgain) {
  Object& parent = spawn("p");
  spawn("c", &parent);
  world.frame(0.02);
  log.clear();
  parent.setActive(false);
  EXPECT_THAT(log, ElementsAre("p.disable", "c.disable"));
  // The child was not switched off itself; it is inactive because its parent is.
  EXPECT_FALSE(parent.child("c")->activeInHierarchy());
  log.clear();
  parent.setActive(true);
  world.frame(0.02);
  EXPECT_THAT(log, ElementsAre("p.enable", "c.enable"));
}

TEST_F(LifeCycle, AnInactiveObjectWakesOnlyWhenFirstActivated) {
  Object& a = spawn("a", nullptr, false);
  world.frame(0.1);
  EXPECT_THAT(log, IsEmpty());
  a.setActive(true);
  world.frame(0.02);
  EXPECT_THAT(log, ElementsAre("a.wake", "a.enable", "a.start"));
}

TEST_F(LifeCycle, ADisabledComponentWakesButStartsOnlyOnceEnabled) {
  auto object = world.make("a");
  // Disabled before the object enters the scene, so the wake hook is the only one to run until
  // setEnabled(true).
  Probe& p = probe(*object, log, "a");
  p.setEnabled(false);
  world.scene().addRoot(std::move(object));
  world.frame(0.1);
  EXPECT_THAT(log, ElementsAre("a.wake"));
  p.setEnabled(true);
  world.frame(0.02);
  EXPECT_THAT(log, ElementsAre("a.wake", "a.enable", "a.start"));
}

TEST_F(LifeCycle, DestructionDisablesThenDestroysAtTheEndOfTheStep) {
  Object& parent = spawn("p");
  spawn("c", &parent);
  world.frame(0.02);
  log.clear();
  parent.destroy();
  // destroy only marks the object: no hook has run and the root still counts, yet lookups by name
  // no longer find it.
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(world.scene().rootCount(), 1u);
  EXPECT_EQ(world.scene().findRoot("p"), nullptr);  // already out of reach
  world.frame(0.02);
  // Disabling goes from parent to child, destroying from child to parent, so a parent's destroy
  // hook runs after its children's.
  EXPECT_THAT(log, ElementsAre("p.disable", "c.disable", "c.destroy", "p.destroy"));
  EXPECT_EQ(world.scene().rootCount(), 0u);
}

TEST_F(LifeCycle, ASceneChangeDisablesEverythingBeforeDestroyingAndSparesPersistentRoots) {
  world.scenes().add("next", [this](Scene& scene) {
    log.push_back("build");
    auto object = world.make("n");
    probe(*object, log, "n");
    scene.addRoot(std::move(object));
    log.push_back("built");  // nothing in the new scene has woken yet
  });
  spawn("a");
  spawn("b");
  Object& kept = spawn("kept");
  world.keepAcrossScenes(kept);
  world.frame(0.02);
  log.clear();
  // The change is carried out in the next frame, not in this call.
  world.scenes().load("next");
  world.frame(0.02);
  // All old roots are disabled before the first is destroyed, and only then is the new scene
  // built. "kept" leaves no entry because its hooks did not run.
  EXPECT_THAT(log, ElementsAre("a.disable", "b.disable", "a.destroy", "b.destroy", "build", "built", "n.wake",
                               "n.enable", "n.start"));
  EXPECT_EQ(world.find("kept"), &kept);
  EXPECT_TRUE(kept.activeInHierarchy());
}

TEST_F(LifeCycle, QuitDisablesAndDestroysPersistentRootsToo) {
  spawn("a");
  world.keepAcrossScenes(spawn("core"));
  world.frame(0.02);
  log.clear();
  world.quit();
  // The current scene is taken down completely before the persistent root.
  EXPECT_THAT(log, ElementsAre("a.disable", "a.destroy", "core.disable", "core.destroy"));
}

TEST_F(LifeCycle, QuitAskedForInsideACallbackWaitsForTheFrameToEnd) {
  Object& a = spawn("a");
  a.get<Probe>()->onPing = [this](Probe& self) {
    world.quit();
    self.note("after quit");
  };
  // A delay of 0 makes the call run in the frame's first step, which puts quit inside a callback.
  a.get<Probe>()->invoke("ping", 0);
  world.frame(0.02);
  EXPECT_TRUE(world.hasQuit());
  // "a.after quit" stands before "a.disable", so quit returned to the callback while the object
  // was still up.
  EXPECT_THAT(log, ElementsAre("a.wake", "a.enable", "a.start", "a.ping", "a.after quit", "a.disable", "a.destroy"));
}

// Hooks that undo what is under way: the object's later components and its children never see it begin.
class Contrary : public Component {
 public:
  enum class Does { Deactivate, Destroy, DestroyNow } does = Does::Deactivate;

 protected:
  void onEnable() override {
    if (does == Does::Deactivate) object().setActive(false);
    if (does == Does::Destroy) object().destroy();
    if (does == Does::DestroyNow) object().destroyNow();
  }
};

TEST_F(LifeCycle, AHookThatDeactivatesOrDestroysItsObjectStopsTheRestFromWaking) {
  for (const auto does : {Contrary::Does::Deactivate, Contrary::Does::Destroy, Contrary::Does::DestroyNow}) {
    log.clear();
    auto made = world.make("o");
    // Contrary is added before the probe so that its enable hook runs first and can cut off the
    // probe and the child.
    made->add<Contrary>().does = does;
    probe(*made, log, "after");
    probe(made->addChild("child"), log, "child");
    Object& object = world.scene().addRoot(std::move(made));
    const bool destroys = does != Contrary::Does::Deactivate;
    world.frame(0.02);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(world.scene().rootCount(), destroys ? 0u : 1u);
    // The deactivated object is still a root and would spoil the next round's count. In the other
    // two cases it is already gone, so the reference must not be used.
    if (!destroys) object.destroyNow();
  }
}

TEST_F(LifeCycle, AComponentAddedToAnActiveObjectWakesAtOnce) {
  Object& a = world.scene().createRoot("a");
  // The object is already active, so wake and enable run inside add, before `log` is set. That is
  // why only "a.start" is recorded.
  Probe& p = a.add<Probe>();
  EXPECT_TRUE(p.activeAndEnabled());
  p.log = &log;
  p.label = "a";
  world.frame(0.02);
  EXPECT_THAT(log, ElementsAre("a.start"));
}

TEST_F(LifeCycle, MovingAnObjectBetweenActiveParentsKeepsItEnabled) {
  Object& left = spawn("left");
  Object& right = spawn("right");
  Object& child = spawn("c", &left);
  log.clear();
  child.setParent(right);
  EXPECT_THAT(log, IsEmpty());
  // Shows that the move took effect: the child now follows its new parent.
  right.setActive(false);
  EXPECT_THAT(log, ElementsAre("right.disable", "c.disable"));
}

}  // namespace
}  // namespace engine::testing
