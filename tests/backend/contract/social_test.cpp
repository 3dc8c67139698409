/*
 * Checks title data, coupons, chat tags and friend lists. Each test joins the players it needs,
 * acts as one of them through that player's caller, and compares lists or numeric error codes. The
 * codes carry much of the meaning: something malformed gives 1000, something not found 1001, a
 * friend already listed 1183 and a full tag list 1185. Friend links are stored per side, so a test
 * that wants a mutual link has to make and undo both halves.
 */
#include "backend/contract/contract.h"

namespace backend::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Keeps the order of the list, because the tests compare it too.
std::vector<std::string> namesOf(const Outcome<std::vector<Friend>>& friends) {
  std::vector<std::string> names;
  for (const Friend& f : friends.value()) names.push_back(f.displayName);
  return names;
}

TEST_P(Contract, TitleDataComesFromTheSettings) {
  const Player player = join("device-1");
  EXPECT_THAT(backend().readTitleData(player.caller, {"version"}).value(),
              ElementsAre(Pair("version", R"({"android":1.6})")));
  // An empty list asks for all title data, while an unknown key is left out of the answer without
  // an error. The test sets neither value, so both are defaults of BackendSettings.
  EXPECT_THAT(backend().readTitleData(player.caller, {}).value(),
              ElementsAre(Pair("coupons", "{}"), Pair("version", R"({"android":1.6})")));
  EXPECT_THAT(backend().readTitleData(player.caller, {"unknown"}).value(), IsEmpty());
}

TEST_P(Contract, ACouponCodeGrantsItsProductOnce) {
  // Must come before the first join: that call opens the store with the settings as they stand
  // then.
  settings.couponProducts = {{"SEA-2026", "quelbrine_ruby399"}};
  const Player first = join("device-1");
  const Player second = join("device-2");
  EXPECT_THAT(backend().redeemCoupon(first.caller, "SEA-2026").value(), ElementsAre("quelbrine_ruby399"));
  EXPECT_EQ(codeOf(backend().redeemCoupon(first.caller, "SEA-2026")), 1201);
  // A code is used up for everyone, not per player: the second player never redeemed it and still
  // gets 1201. A code that matches nothing, which includes one in the wrong case, gives 1200.
  EXPECT_EQ(codeOf(backend().redeemCoupon(second.caller, "SEA-2026")), 1201);
  EXPECT_EQ(codeOf(backend().redeemCoupon(second.caller, "sea-2026")), 1200);
  EXPECT_EQ(codeOf(backend().redeemCoupon(second.caller, "' OR 1=1 --")), 1200);
  // Deleting the account that used it does not make the code new again.
  ASSERT_TRUE(backend().deleteAccount(first.caller, first.id));
  EXPECT_EQ(codeOf(backend().redeemCoupon(second.caller, "SEA-2026")), 1201);
}

TEST_P(Contract, ChatLinesAreTagsReadWithThePrefixAndNamedWithout) {
  const Player player = join("device-1");
  const std::string older = "639000000000000000" + kDiamond + "[ffff00][1000위] [00FFF5]<Marin> [ffffff]hello";
  const std::string newer = "639000000010000000" + kDiamond + "[FF0000][시스템] [00FFF5]Marin [FFFFFF]summoned";
  ASSERT_TRUE(backend().addTag(player.caller, player.id, older));
  ASSERT_TRUE(backend().addTag(player.caller, player.id, newer));
  ASSERT_TRUE(backend().addTag(player.caller, player.id, older)) << "a tag held already is kept once";
  // Callers add and remove the bare text, and only reading puts "title.quelbrine." in front. The
  // repeated add neither doubles the older line nor moves it behind the newer one.
  EXPECT_THAT(backend().readTags(player.caller, player.id).value(),
              ElementsAre("title.quelbrine." + older, "title.quelbrine." + newer));
  ASSERT_TRUE(backend().removeTag(player.caller, player.id, older));
  // Unlike a repeated add, a repeated removal is an error.
  EXPECT_EQ(codeOf(backend().removeTag(player.caller, player.id, older)), 1001);
  EXPECT_THAT(backend().readTags(player.caller, player.id).value(), ElementsAre("title.quelbrine." + newer));
}

TEST_P(Contract, TagsAreBounded) {
  const Player player = join("device-1");
  // Fills the list with "0" to "49", so that "50" is the fifty-first tag.
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(backend().addTag(player.caller, player.id, std::to_string(i)));
  EXPECT_EQ(codeOf(backend().addTag(player.caller, player.id, "50")), 1185);
  // The list is full by now, yet these tags give 1000 and not 1185: the text is checked before the
  // room is.
  EXPECT_EQ(codeOf(backend().addTag(player.caller, player.id, std::string(1025, 'x'))), 1000);
  // The explicit length keeps the NUL in the string; without it the tag would be a plain "a".
  EXPECT_EQ(codeOf(backend().addTag(player.caller, player.id, std::string("a\0b", 3))), 1000);
  EXPECT_EQ(codeOf(backend().addTag(player.caller, player.id, "\xED\xA0\x80")), 1000);  // a lone surrogate
  EXPECT_EQ(backend().readTags(player.caller, player.id)->size(), 50u);
}

TEST_P(Contract, FriendsAreAddedByNameWithoutRegardToCase) {
  const Player me = join("device-1", "Marin");
  const Player corvin = join("device-2", "Corvin");
  join("device-3", "ab.");
  ASSERT_TRUE(backend().setAvatarUrl(corvin.caller, "4"));
  const auto added = backend().addFriend(me.caller, "cORVIN");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->playerId, corvin.id);
  EXPECT_EQ(added->avatarUrl, "4");
  ASSERT_TRUE(backend().addFriend(me.caller, "AB."));
  // Names appear as their owners spelled them, not as they were typed when adding.
  EXPECT_THAT(namesOf(backend().readFriends(me.caller)), ElementsAre("Corvin", "ab."));
  EXPECT_EQ(codeOf(backend().addFriend(me.caller, "Corvin")), 1183);
  EXPECT_EQ(codeOf(backend().addFriend(me.caller, "Nobody")), 1001);
  // A name that is valid but unknown gives 1001. One's own name, or a name with a control
  // character, is a faulty request and gives 1000.
  EXPECT_EQ(codeOf(backend().addFriend(me.caller, "Marin")), 1000) << "oneself";
  EXPECT_EQ(codeOf(backend().addFriend(me.caller, "bad\x01name")), 1000);
  // The link is one-way until the friend's side is joined.
  EXPECT_THAT(namesOf(backend().readFriends(corvin.caller)), IsEmpty());

  // Adding goes by name, but removing goes by player id.
  ASSERT_TRUE(backend().removeFriend(me.caller, corvin.id));
  EXPECT_EQ(codeOf(backend().removeFriend(me.caller, corvin.id)), 1001);
  EXPECT_THAT(namesOf(backend().readFriends(me.caller)), ElementsAre("ab."));
}

TEST_P(Contract, AFriendLinkIsMadeMutualAndUndoneFromBothSides) {
  const Player me = join("device-1", "Marin");
  const Player corvin = join("device-2", "Corvin");
  join("device-3", "Thirdone");
  // Gives Corvin a friend that Marin lacks, so that the two lists cannot be mistaken for each
  // other below.
  ASSERT_TRUE(backend().addFriend(corvin.caller, "Thirdone"));
  ASSERT_TRUE(backend().addFriend(me.caller, "Corvin"));

  // The friend's own list, read to see whether it has room.
  EXPECT_THAT(namesOf(backend().readFriendsOf(me.caller, corvin.id)), ElementsAre("Thirdone"));
  // Marin is the caller, but the entry goes into Corvin's list: the first id names the owner of
  // the list, the second the friend to add.
  ASSERT_TRUE(backend().addFriendTo(me.caller, corvin.id, me.id));
  EXPECT_EQ(codeOf(backend().addFriendTo(me.caller, corvin.id, me.id)), 1183);
  // Friends are listed in the order they were added; sorted by name, "Marin" would come first.
  EXPECT_THAT(namesOf(backend().readFriends(corvin.caller)), ElementsAre("Thirdone", "Marin"));

  ASSERT_TRUE(backend().removeFriend(me.caller, corvin.id));
  // removeFriend cleared only the caller's own side, so Corvin's entry for Marin has to be removed
  // separately.
  ASSERT_TRUE(backend().removeFriendFrom(me.caller, corvin.id, me.id));
  EXPECT_THAT(namesOf(backend().readFriends(corvin.caller)), ElementsAre("Thirdone"));
  EXPECT_EQ(codeOf(backend().removeFriendFrom(me.caller, corvin.id, me.id)), 1001);
}

}  // namespace
}  // namespace backend::testing
