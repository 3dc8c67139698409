/*
 * Checks the easing curves at both ends and at points with known values, and the lookup of a curve
 * by its name.
 */
#include "engine/time/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Relies on InOutElastic being the last enumerator and on the values running from 0 without
  // gaps.
  for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i) {
    const auto curve = static_cast<Ease>(i);
    EXPECT_NEAR(ease(curve, 0), 0, 1e-9) << i;
    EXPECT_NEAR(ease(curve, 1), 1, 1e-9) << i;
  }
}

// For example, InExpo at 0.5 is 2^(10 · (0.5 - 1)) = 2^-5 = 0.03125, and OutBounce first reaches 1
// at 1 / 2.75.
TEST(Ease, ShapesOfTheFamilies) {
  struct Case {
    Ease curve;
    double at, expected;
  } cases[] = {
      {Ease::Linear, 0.3, 0.3},    {Ease::Step, 0.99, 0},          {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},  {Ease::InOutQuad, 0.25, 0.125}, {Ease::InCubic, 0.5, 0.125},
      {Ease::InOutSine, 0.5, 0.5}, {Ease::OutBounce, 1 / 2.75, 1}, {Ease::InExpo, 0.5, 0.03125},
  };
  for (const Case& c : cases) EXPECT_NEAR(ease(c.curve, c.at), c.expected, 1e-9) << static_cast<int>(c.curve);
  EXPECT_LT(ease(Ease::InBack, 0.2), 0);  // winds up below the start
}

TEST(Ease, NamesAsContentWritesThem) {
  // The lookup minds case: a name starts with a small letter, and any other spelling gives
  // nullopt.
  EXPECT_EQ(easeNamed("outExpo"), Ease::OutExpo);
  EXPECT_EQ(easeNamed("inOutSine"), Ease::InOutSine);
  EXPECT_EQ(easeNamed("OutExpo"), std::nullopt);
}

}  // namespace
}  // namespace engine
