// The pace that the tables promise, played through the real game by the pace bot: a player who never upgrades
//.
#include <gtest/gtest.h>

#include "pace/pace_bot.h"
#include "support/headless_gl.h"

namespace {

constexpr double kMinute = 60;

TEST(Pace, APlayerWhoNeverUpgradesFellsTheFirstBossSoonAndIsStoppedBetweenStagesEightAndTwentyFive) {
  pace::PaceBot bot({.seed = 3, .spends = false});
  bot.begin();
  bot.play(2 * kMinute);
  EXPECT_GE(bot.progress().maxstage, 2) << "the first boss still stands after two minutes";
  bot.play(38 * kMinute);
  const pace::Progress stopped = bot.progress();
  bot.play(20 * kMinute);
  const pace::Progress later = bot.progress();
  EXPECT_EQ(later.maxstage, stopped.maxstage) << "still climbing after 40 minutes";
  EXPECT_GE(later.maxstage, 8);
  EXPECT_LE(later.maxstage, 25);
}

}  // namespace
