/*
 * Checks firstTouch, which takes two shapes before and after a step and gives the fraction of the
 * step at which they first touch, or nothing if they never do.
 */
#include "engine/physics/sweep.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

TEST(Sweep, AFastShotTouchesWhatItCrossesInOneStep) {
  // 130 units a step through a target of radius 40 that it neither starts nor ends on.
  const Circle shot{{-70, 0}, 10}, target{{0, 0}, 40};
  // Held as a Shape, the type that the sweep takes for circles and boxes alike.
  const Shape after = Circle{{60, 0}, 10};
  EXPECT_FALSE(touching(shot, target));
  EXPECT_FALSE(touching(after, target));
  const auto t = firstTouch(shot, after, target, target);
  ASSERT_TRUE(t.has_value());
  // The centres start 70 apart and touch at 10 + 40 = 50, so after 20 of the 130 units.
  EXPECT_NEAR(*t, 20.0 / 130, 1e-12);
}

// Shapes that touch at the start give 0. Two moving circles close 200 units and touch after 180,
// at 0.9. Past the corner, the centre is 8 above it with radius 10, so they touch 6 before it, at
// x = -26.
TEST(Sweep, EarliestTouchAgainstEveryPairOfShapes) {
  struct Case {
    const char* what;
    Shape aBefore, aAfter, bBefore, bAfter;
    std::optional<double> expected;
  } cases[] = {
      {"circle misses circle", Circle{{-70, 100}, 10}, Circle{{60, 100}, 10}, Circle{{0, 0}, 40}, Circle{{0, 0}, 40},
       std::nullopt},
      {"circles already touching", Circle{{45, 0}, 10}, Circle{{200, 0}, 10}, Circle{{0, 0}, 40}, Circle{{0, 0}, 40},
       0.0},
      {"both moving towards each other", Circle{{-100, 0}, 10}, Circle{{0, 0}, 10}, Circle{{100, 0}, 10},
       Circle{{0, 0}, 10}, 0.9},
      {"circle into a box face", Circle{{-100, 0}, 10}, Circle{{100, 0}, 10}, Rect{{-20, -50}, {20, 50}},
       Rect{{-20, -50}, {20, 50}}, 0.35},
      {"circle past a box corner", Circle{{-100, 58}, 10}, Circle{{100, 58}, 10}, Rect{{-20, -50}, {20, 50}},
       Rect{{-20, -50}, {20, 50}}, (100 - 26) / 200.0},
      {"circle clear of a box corner", Circle{{-100, 60}, 8}, Circle{{100, 60}, 8}, Rect{{-20, -50}, {20, 50}},
       Rect{{-20, -50}, {20, 50}}, std::nullopt},
      {"box falling onto a circle", Rect{{-10, 100}, {10, 120}}, Rect{{-10, -100}, {10, -80}}, Circle{{0, 0}, 20},
       Circle{{0, 0}, 20}, 0.4},
      {"box across a box", Rect{{-60, -5}, {-50, 5}}, Rect{{50, -5}, {60, 5}}, Rect{{-10, -10}, {10, 10}},
       Rect{{-10, -10}, {10, 10}}, 40.0 / 110},
  };
  for (const Case& c : cases) {
    const auto t = firstTouch(c.aBefore, c.aAfter, c.bBefore, c.bAfter);
    // Stops on a mismatch, so that the expected value below is there to be read.
    ASSERT_EQ(t.has_value(), c.expected.has_value()) << c.what;
    if (t) {
      EXPECT_NEAR(*t, *c.expected, 1e-9) << c.what;
    }
  }
}

}  // namespace
}  // namespace engine::physics
