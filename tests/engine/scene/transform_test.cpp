/*
 * Checks how an object's position is interpolated for drawing, composed through its parents and
 * looked up by path. Each test builds its own World, and only the first runs frames; the other two
 * read results straight after a change.
 */
#include <gtest/gtest.h>

#include "engine/scene/probe.h"

namespace engine::testing {
namespace {

class Runner : public Component {
 protected:
  void onStep() override { object().setPosition(object().position() + Vec2{10, 0}); }
};

TEST(Transform, DrawingInterpolatesBetweenStepsAndJumpsForMovesOutsideThem) {
  World world;
  Object& runner = world.scene().createRoot("runner");
  runner.add<Runner>();
  world.frame(0.02);  // one step: at 10, from 0
  // Too short for a step, so position() stays at 10 and only the drawn place moves: 0.005 of 0.02
  // s is a quarter of the way, 2.5. The next 0.01 s makes it 0.015, hence 7.5.
  world.frame(0.005);
  EXPECT_EQ(runner.position(), Vec2(10, 0));
  EXPECT_EQ(runner.previousPosition(), Vec2(0, 0));
  EXPECT_NEAR(runner.interpolatedPosition().x, 2.5, 1e-9);
  world.frame(0.01);
  EXPECT_NEAR(runner.interpolatedPosition().x, 7.5, 1e-9);
  runner.setPosition({100, 0});  // outside a step: drawn where it is
  EXPECT_EQ(runner.interpolatedPosition(), Vec2(100, 0));
}

TEST(Transform, TheWorldTransformComposesParents) {
  World world;
  Object& parent = world.scene().createRoot("parent");
  parent.setPosition({100, 50});
  parent.setRotation(90);
  parent.setScale(2);
  Object& child = parent.addChild("child");
  child.setPosition({10, 0});
  // (10, 0) is scaled to (20, 0), turned to (0, 20), then moved to (100, 70).
  const Vec2 at = child.worldPosition();
  EXPECT_NEAR(at.x, 100, 1e-9);
  EXPECT_NEAR(at.y, 70, 1e-9);
  child.setWorldPosition({0, 0});
  EXPECT_NEAR(child.worldPosition().x, 0, 1e-9);
  EXPECT_NEAR(child.worldPosition().y, 0, 1e-9);
}

TEST(Transform, PathsFindDirectChildrenAndDeepSearchesTheShallowest) {
  World world;
  Object& root = world.scene().createRoot("popup");
  Object& deep = root.addChild("a").addChild("b").addChild("up");
  Object& shallow = root.addChild("c").addChild("up");
  EXPECT_EQ(root.find("a/b/up"), &deep);
  EXPECT_EQ(world.find("popup/a/b"), deep.parent());
  EXPECT_EQ(root.find("a/up"), nullptr);
  // The "a" branch comes first but has its "up" three levels down; the one under "c" is two down
  // and wins.
  EXPECT_EQ(root.findDeep("up"), &shallow);
  std::vector<std::string> names;
  for (const Object& child : root.children()) names.push_back(child.name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(world.scene().findDeep("up"), &shallow);
  shallow.destroy();
  // No frame runs in between: a search already passes over the destroyed object.
  EXPECT_EQ(root.findDeep("up"), &deep);
}

}  // namespace
}  // namespace engine::testing
