/*
 * Follows an account through its life: login, name and avatar, deletion and a new start under the
 * same custom id. The tests make their own players, call the backend and read the state back
 * through other calls, so both the returned code and what was stored are checked. The clock moves
 * only when a test advances it, which lets times be compared exactly.
 */
#include "backend/contract/contract.h"

namespace backend::testing {
namespace {

using ::testing::Optional;

TEST_P(Contract, LoginCreatesAnAccountOnceAndAFreshSessionEachTime) {
  auto first = backend().login("device-1");
  auto again = backend().login("device-1");
  auto other = backend().login("device-2");
  ASSERT_TRUE(first && again && other);
  EXPECT_TRUE(first->created);
  EXPECT_FALSE(again->created);
  EXPECT_EQ(again->playerId, first->playerId);
  EXPECT_NE(again->session, first->session);
  EXPECT_NE(other->playerId, first->playerId);
  // Both sessions of one account stay usable, so that one device does not log out the other.
  EXPECT_TRUE(backend().account({first->session}).ok());
  EXPECT_TRUE(backend().account({again->session}).ok());
  // Of one account's sessions the newest eight stay.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(backend().login("device-1"));
  // Two sessions and seven more make nine, one over the eight kept, so the first goes and the
  // second is now the oldest left. The clock stood still throughout, so age must follow the order
  // of the logins and not their time.
  EXPECT_EQ(codeOf(backend().account({first->session})), 1074);
  EXPECT_TRUE(backend().account({again->session}).ok());
}

TEST_P(Contract, AccountInfoShowsTheNameAndAvatarOnceSet) {
  const Player player = join("device-1");
  auto fresh = backend().account(player.caller);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->playerId, player.id);
  EXPECT_EQ(fresh->displayName, std::nullopt);
  EXPECT_EQ(fresh->created, kStart);

  ASSERT_TRUE(backend().setDisplayName(player.caller, "Marin"));
  ASSERT_TRUE(backend().setAvatarUrl(player.caller, "7"));
  auto named = backend().account(player.caller);
  EXPECT_THAT(named->displayName, Optional(std::string("Marin")));
  EXPECT_EQ(named->avatarUrl, "7");
}

TEST_P(Contract, DisplayNamesFollowTheirRules) {
  const Player player = join("device-1");
  struct Case {
    std::string name;
    int code;
  };
  // Lengths 3 and 25 pass while 2 and 26 do not. The length 8 keeps the zero byte in the string;
  // without it the name would be "nul", which is long enough to pass. In the broken UTF-8, \xC3
  // opens a two-byte character, but the bracket after it is no continuation byte.
  const Case cases[] = {
      {"ab.", 0},
      {"Marin", 0},
      {std::string(25, 'x'), 0},
      {"\xEB\xB0\x94\xEB\x8B\xA4\xEC\x83\x88", 0},  // three Hangul syllables
      {"'); DROP TABLE players;--", 0},             // stored as text, like any other name
      {"ab", 1000},
      {std::string(26, 'x'), 1000},
      {"tab\there", 1000},
      {std::string("nul\0name", 8), 1000},
      {"bad\xC3(utf8", 1000},
      {"\xC0\xAF\xC0\xAF\xC0\xAF", 1000},  // overlong forms
      {"", 1000},
  };
  for (const Case& c : cases) {
    auto set = backend().setDisplayName(player.caller, c.name);
    EXPECT_EQ(codeOf(set), c.code) << c.name;
    // A refused name is not read back, since the account still has the last accepted one.
    if (set) {
      EXPECT_EQ(backend().account(player.caller)->displayName, c.name);
    }
  }
  EXPECT_TRUE(backend().login("device-2").ok()) << "the players table survives the SQL in a name";
}

TEST_P(Contract, ADisplayNameBelongsToOnePlayerWhateverItsCase) {
  const Player holder = join("device-1", "Marin");
  const Player other = join("device-2");
  // The same spelling gives 1058, one that differs only in case 1009. The pairs \xC3\x89 and
  // \xC3\xA9 are the capital and small form of one letter, so case is ignored beyond ASCII too.
  EXPECT_EQ(codeOf(backend().setDisplayName(other.caller, "Marin")), 1058);
  EXPECT_EQ(codeOf(backend().setDisplayName(other.caller, "MARIN")), 1009);
  EXPECT_EQ(codeOf(backend().setDisplayName(other.caller, "\xC3\x89lodie")), 0);  // É
  EXPECT_EQ(codeOf(backend().setDisplayName(holder.caller, "\xC3\xA9LODIE")), 1009);
  // The holder may change the case of their own name.
  EXPECT_EQ(codeOf(backend().setDisplayName(holder.caller, "marin")), 0);
  EXPECT_EQ(backend().account(other.caller)->displayName, "\xC3\x89lodie");
}

TEST_P(Contract, DeletionLeavesNothingBehind) {
  const Player gone = join("device-1", "Marin");
  const Player stays = join("device-2", "Corvin");
  // Gives the account data of many kinds, so that a leftover would show below. The 100 taken from
  // RB matter: the new account must read 300 again, not 200. The friendship runs both ways, so the
  // entry in the list of the player who stays must go as well.
  ASSERT_TRUE(backend().writeData(gone.caller, {{"userData", "{}"}}, Visibility::Public));
  ASSERT_TRUE(backend().updateStatistics(gone.caller, {{"stage", 40}}));
  ASSERT_TRUE(backend().updateStatistics(stays.caller, {{"stage", 10}}));
  ASSERT_TRUE(backend().addTag(gone.caller, gone.id, "1" + kDiamond + "hello"));
  ASSERT_TRUE(backend().subtractCurrency(gone.caller, "RB", 100));
  ASSERT_TRUE(backend().addFriend(gone.caller, "Corvin"));
  ASSERT_TRUE(backend().addFriend(stays.caller, "Marin"));

  ASSERT_TRUE(backend().deleteAccount(gone.caller, gone.id));

  EXPECT_EQ(codeOf(backend().account(gone.caller)), 1074);
  EXPECT_EQ(codeOf(backend().readData(stays.caller, gone.id, {})), 1001);
  auto board = backend().readBoard(stays.caller, {.statistic = "stage", .count = 10});
  ASSERT_EQ(board->entries.size(), 1u);
  EXPECT_EQ(board->entries[0].playerId, stays.id);
  EXPECT_TRUE(backend().readFriends(stays.caller)->empty());
  EXPECT_EQ(codeOf(backend().addFriend(stays.caller, "Marin")), 1001) << "the name is free again";

  // The same custom id makes a new account from nothing.
  auto reborn = backend().login("device-1");
  ASSERT_TRUE(reborn);
  EXPECT_TRUE(reborn->created);
  EXPECT_NE(reborn->playerId, gone.id);
  const Caller caller{reborn->session, kSecret};
  EXPECT_TRUE(backend().readData(caller, reborn->playerId, {})->empty());
  EXPECT_EQ(backend().readInventory(caller)->at("RB").amount, 300);
  EXPECT_TRUE(backend().readTags(caller, reborn->playerId)->empty());
  EXPECT_EQ(backend().account(caller)->displayName, std::nullopt);
}

TEST_P(Contract, ServerTimeCountsTicksFromTheYearOne) {
  const Player player = join("device-1");
  EXPECT_EQ(backend().serverTime(player.caller).value(), kStart);
  clock.advanceSeconds(90);
  EXPECT_EQ(backend().serverTime(player.caller).value(), kStart + 90 * kTicksPerSecond);
  // 7 January 2026, 12:00: whole days since 1 January of the year 1.
  EXPECT_EQ(wholeSeconds(kStart) / kSecondsPerDay, 739'622);
}

}  // namespace
}  // namespace backend::testing
