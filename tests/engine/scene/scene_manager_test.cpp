/*
 * Checks how the scene manager replaces one scene by another: directly, behind a fade, or through
 * a background load that waits for permission. SetUp registers two builders that count their runs
 * in `built` and create one named root each, then brings up "Title". The tests ask for "Game", run
 * frames, and follow the current name, the roots and the fade or load progress.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/probe.h"

namespace engine::testing {
namespace {

struct Scenes : ::testing::Test {
  World world;
  int built = 0;

  void SetUp() override {
    for (const char* name : {"Title", "Game"})
      world.scenes().add(name, [this, name](Scene& scene) {
        ++built;
        scene.createRoot(std::string(name) + "Root");
      });
    world.scenes().load("Title");
    // A load is carried out by a frame; after this one "Title" is current and `built` is 1.
    world.frame(0.025);
  }
};

TEST_F(Scenes, AFadingChangeRunsOnTheRealClockAndLiftsAFreeze) {
  world.clocks().setTimeScale(0);
  world.clocks().setTweenTimeScale(0);
  world.scenes().fadeTo("Game", 0.1, 0.2);
  // Half of the 0.1 s fade-out, so the opacity is 0.5 although both scaled clocks stand still.
  run(world, 0.05);
  EXPECT_NEAR(world.scenes().fadeOpacity(), 0.5, 1e-9);
  EXPECT_EQ(world.scenes().currentName(), "Title");
  run(world, 0.05);
  // The scenes are swapped once the fade-out is complete, which also sets both time scales back to
  // 1.
  EXPECT_EQ(world.scenes().currentName(), "Game");
  EXPECT_NE(world.find("GameRoot"), nullptr);
  EXPECT_EQ(world.find("TitleRoot"), nullptr);
  EXPECT_EQ(world.clocks().timeScale(), 1);
  EXPECT_EQ(world.clocks().tweenTimeScale(), 1);
  EXPECT_EQ(world.scenes().fadeOpacity(), 1);
  // Half of the 0.2 s fade-in, so the opacity is down to 0.5 again.
  run(world, 0.1);
  EXPECT_NEAR(world.scenes().fadeOpacity(), 0.5, 1e-9);
  run(world, 0.1);
  EXPECT_EQ(world.scenes().fadeOpacity(), 0);
  EXPECT_FALSE(world.scenes().changing());
}

TEST_F(Scenes, AChangeAskedForDuringAFadeIsIgnored) {
  world.scenes().fadeTo("Game");
  world.scenes().fadeTo("Title");
  run(world, 0.5);
  EXPECT_EQ(world.scenes().currentName(), "Game");
  // One build for "Title" in SetUp and one for "Game"; the second request built nothing.
  EXPECT_EQ(built, 2);
}

TEST_F(Scenes, ABackgroundLoadWaitsAtNinetyPercentUntilAllowed) {
  // The false withholds activation, so progress stops at 0.9 until allowActivation is called.
  const auto load = world.scenes().loadInBackground("Game", false);
  EXPECT_EQ(load->progress(), 0);
  run(world, 0.5);
  EXPECT_EQ(load->progress(), 0.9);
  EXPECT_FALSE(load->done());
  EXPECT_EQ(world.scenes().currentName(), "Title");
  EXPECT_EQ(world.find("GameRoot"), nullptr);  // built, but not among the roots yet
  load->allowActivation();
  world.frame(0.025);
  EXPECT_TRUE(load->done());
  EXPECT_EQ(load->progress(), 1);
  EXPECT_EQ(world.scenes().currentName(), "Game");
  ASSERT_NE(world.find("GameRoot"), nullptr);
  EXPECT_TRUE(world.find("GameRoot")->activeInHierarchy());
}

TEST_F(Scenes, AnUnknownSceneIsAnErrorThatNamesIt) {
  try {
    // The name is checked in the call itself, before a frame runs.
    world.scenes().fadeTo("Gmae");
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("\"Gmae\""));
  }
}

TEST_F(Scenes, AChangeAskedForInsideACallbackWaitsForTheStepToSettle) {
  Probe& p = world.scene().createRoot("asker").add<Probe>();
  bool stillThere = false;
  p.onPing = [&](Probe& self) {
    world.scenes().load("Game");
    // Evaluated right after load returns: the asker is alive and the old scene is still current.
    stillThere = self.object().alive() && world.scenes().currentName() == "Title";
  };
  p.invoke("ping", 0);
  world.frame(0.025);
  EXPECT_TRUE(stillThere);
  EXPECT_EQ(world.scenes().currentName(), "Game");
}

}  // namespace
}  // namespace engine::testing
