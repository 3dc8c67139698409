#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "stage/scrolling_script.h"

namespace quelbrine {
namespace {

class Scrolling : public ::testing::Test {
 protected:
  Scrolling() {
    camera.add<engine::view::Camera>();
    layer = &world.scene().createRoot("layer").add<ScrollingScript>();
    for (double x : {0.0, 1600.0, 3200.0}) layer->object().addChild("strip").setPosition({x, 0});
    world.frame(0.02);
  }
  double stripX(std::size_t i) const { return layer->object().child(i).position().x; }
  void cameraTo(double x) {
    camera.setPosition({x, 0});
    world.frame(0.02);
  }

  engine::World world;
  engine::Object& camera = world.scene().createRoot("camera");
  ScrollingScript* layer;
};

TEST_F(Scrolling, AStripLeftOneAndAHalfWidthsBehindJumpsAhead) {
  cameraTo(2400);
  EXPECT_DOUBLE_EQ(stripX(0), 0);
  cameraTo(2401);
  EXPECT_DOUBLE_EQ(stripX(0), 4800);
  EXPECT_DOUBLE_EQ(stripX(1), 1600);
}

TEST_F(Scrolling, AFarLayerFollowsItsShareOfTheCamera) {
  layer->speedrate = 0.8F;
  layer->oldcameraX = 0;
  cameraTo(100);
  EXPECT_NEAR(stripX(0), 80, 1e-5);  // the share is a single-precision 0.8
  EXPECT_NEAR(stripX(2), 3280, 1e-5);
}

}  // namespace
}  // namespace quelbrine
