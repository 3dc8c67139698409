/*
 * A fixed id given at construction is the player's identity: signing in answers true before the
 * call returns, signing out empties the id, and signing in again brings the same one back.
 */
#include "platform/sign_in.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(LocalSignIn, AnswersAtOnceWithItsStableId) {
  LocalSignIn signIn("0123456789abcdef0123456789abcdef");
  std::vector<bool> answers;
  const Subscription listening = signIn.onAnswer([&](bool signedIn) { answers.push_back(signedIn); });
  EXPECT_FALSE(signIn.signedIn());
  EXPECT_EQ(signIn.playerId(), "");
  signIn.signIn();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(signIn.playerId(), "0123456789abcdef0123456789abcdef");
  signIn.signOut();
  EXPECT_FALSE(signIn.signedIn());
  EXPECT_EQ(signIn.playerId(), "");
  signIn.signIn();
  EXPECT_EQ(signIn.playerId(), "0123456789abcdef0123456789abcdef");
}

}  // namespace
}  // namespace platform
