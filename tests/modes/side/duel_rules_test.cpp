/*
 * Checks the duel's two rules as plain functions, without a running game: which entry of the board
 * becomes the opponent, and which score is posted afterwards.
 */
#include "modes/side/duel_rules.h"

#include <gtest/gtest.h>

namespace quelbrine {
namespace {

TEST(DuelOpponent, DrawnAmongTheOthersOnTheBoard) {
  const std::vector<std::string> board{"a", "me", "b", "c"};
  EXPECT_EQ(chooseOpponent(board, "me", 0.0), 0U);
  // The draw runs over the three others: 0.34 x 3 is 1.02, so the second of them, "b", is taken.
  // Its index counts the player's own entry too, hence 2.
  EXPECT_EQ(chooseOpponent(board, "me", 0.34), 2U);
  EXPECT_EQ(chooseOpponent(board, "me", 0.99), 3U);
  EXPECT_EQ(chooseOpponent(board, "me", 1.0), 3U);
  EXPECT_EQ(chooseOpponent(std::vector<std::string>{"me"}, "me", 0.5), std::nullopt);
  EXPECT_EQ(chooseOpponent({}, "me", 0.5), std::nullopt);
}

TEST(DuelScore, AWinAddsFivePointsAndAFirstWinEntersTheBoard) {
  EXPECT_EQ(duelScore(40, kDuelWinPoints), 45);
  EXPECT_EQ(duelScore(40, 0), 40) << "a loss posts the value unchanged";
  // No value means the player is not on the board yet. A win enters with 5, while a loss posts
  // nothing.
  EXPECT_EQ(duelScore(std::nullopt, kDuelWinPoints), 5);
  EXPECT_EQ(duelScore(std::nullopt, 0), std::nullopt);
  // At the top of the range the sum stays at the maximum and does not overflow.
  EXPECT_EQ(duelScore(std::numeric_limits<std::int64_t>::max(), 5), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace quelbrine
