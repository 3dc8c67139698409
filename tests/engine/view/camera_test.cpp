/*
 * Checks that the first enabled camera supplies the view, centred on its object's world position,
 * and that the next one takes over once that object is inactive.
 */
#include "engine/view/camera.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace engine::view {
namespace {

TEST(Camera, TheFirstEnabledCameraShowsTheWorldAroundItsObject) {
  World world;
  EXPECT_EQ(Camera::main(world), nullptr);
  Object& rig = world.scene().createRoot("rig");
  rig.setPosition({5000, 100});
  Object& lens = rig.addChild("Main Camera");
  auto& camera = lens.add<Camera>();
  Object& spare = world.scene().createRoot("spare");
  auto& other = spare.add<Camera>();
  camerasOf(world).setWindow({1024, 768});

  ASSERT_EQ(Camera::main(world), &camera);
  const View view = camera.view();
  EXPECT_EQ(view.size(), Vec2(1280, 960));
  // Screen y grows downwards and world y upwards, so pixel (0, 0) lies half a view left of the
  // centre and half a view above it.
  EXPECT_EQ(view.screenToWorld({0, 0}), Vec2(5000 - 640, 100 + 480));
  EXPECT_EQ(view.worldToView({5010, 90}), Vec2(10, -10));

  lens.setActive(false);
  EXPECT_EQ(Camera::main(world), &other);
}

}  // namespace
}  // namespace engine::view
