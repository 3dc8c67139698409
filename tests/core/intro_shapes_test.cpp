// The story of the intro covers the view of every window shape: drawn for 16:9, it grows on a 4:3 or 21:9 screen
// until no bare edge shows, and no further.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/title/intro_scene.h"
#include "engine/scene/world.h"
#include "support/driven_game.h"

namespace quelbrine::testing {
namespace {

struct Shape {
  int width, height;
  double scale;  // of the story: the larger of view width / 1280 and view height / 720
};

class IntroShapes : public DrivenGame, public ::testing::WithParamInterface<Shape> {
 public:
  driver::DriverOptions options() const override {
    return {.dataFolder = folder, .width = GetParam().width, .height = GetParam().height};
  }
};

TEST_P(IntroShapes, TheStoryCoversTheView) {
  run("start\nuntil shown start\nwait 1\ntap start\nuntil shown privacyPopUp/agree\ntap privacyPopUp/agree\n"
      "until shown InputDialog/input\ntap InputDialog/input\ntype Tester\ntap InputDialog/confirm\n"
      "until shown skip\nwait 2");
  const IntroScene& intro = *driver->game().world().find("IntroScene")->get<IntroScene>();
  EXPECT_DOUBLE_EQ(intro.skeletonBg->object().scale().x, GetParam().scale);
  EXPECT_DOUBLE_EQ(intro.skeletonBg->object().scale().y, GetParam().scale);
}

// 1024 × 768 shows 1280 × 960 units, 2520 × 1080 shows 1680 × 720, 1280 × 720 exactly the least view.
INSTANTIATE_TEST_SUITE_P(Windows, IntroShapes,
                         ::testing::Values(Shape{1280, 720, 1}, Shape{1024, 768, 960.0 / 720},
                                           Shape{2520, 1080, 1680.0 / 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace quelbrine::testing
