/*
 * Checks who may call what on each store. A call needs a session the backend knows; the calls on
 * tags, deletion and other players' friend lists also need the developer secret, and even with
 * both a player is held to their own side and their friends'. SetUp() builds three players with
 * fixed links, and the cases compare codes: 1074 for the session, 1002 for a refusal, 1001 for an
 * unknown player and 1000 for bad input. Refused calls must change nothing, which is read back
 * afterwards.
 */
#include "backend/contract/contract.h"

namespace backend::testing {
namespace {

// Marin has Corvin as a friend (one-way); Ysolde is a stranger to both.
class Access : public Contract {
 protected:
  // The order counts: addFriend() goes by display name, so Corvin must have joined first, and
  // Ysolde adds Corvin before entering Corvin's list, since joining a stranger's list is refused.
  // In the end that list holds Ysolde alone and Corvin's tags hold "kept" alone; the sizes checked
  // after the refused calls rest on this.
  void SetUp() override {
    marin = join("device-1", "Marin");
    corvin = join("device-2", "Corvin");
    ysolde = join("device-3", "Ysolde");
    ASSERT_TRUE(backend().addFriend(marin.caller, "Corvin"));
    ASSERT_TRUE(backend().addFriend(ysolde.caller, "Corvin"));
    ASSERT_TRUE(backend().addFriendTo(ysolde.caller, corvin.id, ysolde.id));
    ASSERT_TRUE(backend().addTag(corvin.caller, corvin.id, "kept"));
  }

  Player marin, corvin, ysolde;
};

TEST_P(Access, ServerCallsNeedTheSecretAndReachOnlyTheCallersOwnSide) {
  const Caller noSecret{marin.caller.session, ""};
  const Caller wrongSecret{marin.caller.session, kSecret + "x"};
  const Caller secretAlone{"", kSecret};
  struct Case {
    std::string what;
    std::function<int()> call;
    int code;
  };
  // Friendship is read from the caller's side: Marin, who added Corvin, may read Corvin's list,
  // but Corvin, who did not add Marin, gets 1002 for Marin's. Session and secret fail apart: a
  // good session with a wrong secret gives 1002, the right secret without a session 1074.
  const Case cases[] = {
      {"tags without the secret", [&] { return codeOf(backend().readTags(noSecret, marin.id)); }, 1002},
      {"tags with a wrong secret", [&] { return codeOf(backend().addTag(wrongSecret, marin.id, "x")); }, 1002},
      {"tags with the secret alone", [&] { return codeOf(backend().readTags(secretAlone, marin.id)); }, 1074},
      {"own tags", [&] { return codeOf(backend().readTags(marin.caller, marin.id)); }, 0},
      {"another's tags read", [&] { return codeOf(backend().readTags(marin.caller, corvin.id)); }, 1002},
      {"another's tag added", [&] { return codeOf(backend().addTag(marin.caller, corvin.id, "x")); }, 1002},
      {"another's tag removed", [&] { return codeOf(backend().removeTag(marin.caller, corvin.id, "kept")); }, 1002},
      {"another's account deleted", [&] { return codeOf(backend().deleteAccount(marin.caller, corvin.id)); }, 1002},
      {"deletion without the secret", [&] { return codeOf(backend().deleteAccount(noSecret, marin.id)); }, 1002},
      {"a friend's list", [&] { return codeOf(backend().readFriendsOf(marin.caller, corvin.id)); }, 0},
      {"a stranger's list", [&] { return codeOf(backend().readFriendsOf(corvin.caller, marin.id)); }, 1002},
      {"a list without the secret", [&] { return codeOf(backend().readFriendsOf(noSecret, corvin.id)); }, 1002},
      {"an unknown player's list", [&] { return codeOf(backend().readFriendsOf(marin.caller, "00000000")); }, 1001},
      {"joining a stranger's list", [&] { return codeOf(backend().addFriendTo(ysolde.caller, marin.id, ysolde.id)); },
       1002},
      {"putting another into a list", [&] { return codeOf(backend().addFriendTo(marin.caller, corvin.id, ysolde.id)); },
       1002},
      {"taking another out of a list",
       [&] { return codeOf(backend().removeFriendFrom(marin.caller, corvin.id, ysolde.id)); }, 1002},
      {"joining without the secret", [&] { return codeOf(backend().addFriendTo(noSecret, corvin.id, marin.id)); },
       1002},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.code) << c.what;
  // Nothing of the refused calls took effect.
  EXPECT_EQ(backend().readTags(corvin.caller, corvin.id)->size(), 1u);
  EXPECT_EQ(backend().readFriendsOf(marin.caller, corvin.id)->size(), 1u);
  EXPECT_TRUE(backend().account(corvin.caller).ok());
}

// Access would not do here, as its SetUp() calls backend() before the body could clear the secret.
// The caller's empty secret equals the one in the settings, and that match must still be refused.
TEST_P(Contract, WithoutASecretInTheSettingsEveryServerCallIsRefused) {
  settings.developerSecret.clear();
  const auto login = backend().login("device-9");
  const Caller emptySecret{login->session, ""};
  EXPECT_EQ(codeOf(backend().readTags(emptySecret, login->playerId)), 1002);
  EXPECT_EQ(codeOf(backend().deleteAccount(emptySecret, login->playerId)), 1002);
}

TEST_P(Access, EveryCallButTheLoginNeedsAKnownSession) {
  for (const std::string& session :
       {std::string(), std::string(64, 'a'), std::string("' OR '1'='1"), std::string(64, 'Z')}) {
    // The secret is right and marin.id exists, so the 1074 can only come from the session.
    const Caller caller{session, kSecret};
    EXPECT_EQ(codeOf(backend().account(caller)), 1074);
    EXPECT_EQ(codeOf(backend().readData(caller, marin.id, {})), 1074);
    EXPECT_EQ(codeOf(backend().writeData(caller, {{"k", "v"}}, Visibility::Public)), 1074);
    EXPECT_EQ(codeOf(backend().updateStatistics(caller, {{"stat", 1}})), 1074);
    EXPECT_EQ(codeOf(backend().readBoard(caller, {.statistic = "stat"})), 1074);
    EXPECT_EQ(codeOf(backend().readInventory(caller)), 1074);
    EXPECT_EQ(codeOf(backend().addCurrency(caller, "RB", 1)), 1074);
    EXPECT_EQ(codeOf(backend().readTitleData(caller, {})), 1074);
    EXPECT_EQ(codeOf(backend().readFriends(caller)), 1074);
    EXPECT_EQ(codeOf(backend().addFriend(caller, "Marin")), 1074);
    EXPECT_EQ(codeOf(backend().serverTime(caller)), 1074);
    EXPECT_EQ(codeOf(backend().deleteAccount(caller, marin.id)), 1074);
  }
}

TEST_P(Access, ACustomIdMustBePrintableText) {
  // The length 3 carries the zero byte into the string; without it the id would end after its
  // first letter.
  for (const std::string& id :
       {std::string(), std::string(129, 'x'), std::string("a\0b", 3), std::string("a\nb"), std::string("\xFF\xFE")}) {
    EXPECT_EQ(codeOf(backend().login(id)), 1000);
  }
  // Quotes and dashes are printable, so this is taken as a plain id that no account has yet.
  EXPECT_TRUE(backend().login("' OR 1=1; --").value().created);
}

INSTANTIATE_TEST_SUITE_P(Stores, Access, ::testing::ValuesIn(stores()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace backend::testing
