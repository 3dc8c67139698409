/*
 * Takes whole sessions from the start through login, reading of the records and the repeated
 * server-time polls. Each poll first reads the account's token as a guard, and the batch is
 * written only while that token is this run's own. Failures during the login are tried again,
 * while a failed guard, a foreign token or an unreadable record ends in an alert that quits. Time
 * is moved by running frames, so the tests depend on when the polls fall due: one second after the
 * login, then every sixteen.
 */
#include "core_fixture.h"

namespace quelbrine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

TEST_F(CoreTest, ANewAccountKeepsTheDefaultsGainsHeroOneAndFivePartySlotsAndStoresThemAtTheFirstPoll) {
  GameManager& core = loggedIn();
  EXPECT_EQ(core.playerId, kSignedIn) << "the sign-in's id";
  EXPECT_EQ(run->sealed.getString("playerId"), kSignedIn);
  EXPECT_EQ(run->sealed.getInt("useplaygame"), 1);
  EXPECT_EQ(core.userData.hero, "1");
  EXPECT_EQ(core.userData.gold, 100);
  ASSERT_TRUE(core.charList.contains("1"));
  EXPECT_EQ(core.charList.at("1").have, 1);
  EXPECT_THAT(core.userData.teamlist, SizeIs(5));
  // The starting hero is only queued at this point; it is stored with the first poll below.
  EXPECT_TRUE(core.AllSaveData().contains("charList"));
  // Unlike the batch, the token is written during the login itself. Stored values are JSON texts,
  // hence the quotes.
  EXPECT_EQ(stored("phonekey"), "\"" + core.phonekey + "\"");
  run->settle();
  EXPECT_EQ(core.RB, 300);  // the backend's opening balance

  run->run(1.1);
  const auto heroes = stored("charList");
  ASSERT_TRUE(heroes);
  EXPECT_EQ(fromJson<CharList>(*heroes)->at("1").have, 1);
  EXPECT_TRUE(core.AllSaveData().empty());
}

TEST_F(CoreTest, ASecondStartOnTheSameDeviceFindsTheSameAccount) {
  GameManager& first = loggedIn();
  const std::string account = first.BackendId;
  first.userData.gold = 555;
  first.saveUserDataToServer({{"userData", toJson(first.userData)}});
  // Long enough for the first poll, which writes the queued gold before the second run starts.
  run->run(1.1);

  newRun();
  GameManager& second = loggedIn();
  EXPECT_EQ(second.BackendId, account);
  EXPECT_EQ(second.userData.gold, 555);
  EXPECT_NE(second.phonekey, "");
}

TEST_F(CoreTest, TheServerTimeIsPolledOneSecondAfterLoginThenEverySixteenAndEachAnswerWritesTheBatch) {
  GameManager& core = loggedIn();
  run->run(1.1);
  EXPECT_EQ(core.serverTime, kStartTicks);
  // Moves the backend's time only; the game learns of it from the answer to its next poll.
  clock->advanceSeconds(100);
  core.userData.gold = 7;
  core.saveUserDataToServer({{"userData", toJson(core.userData)}});
  // This brings the session to 15.6 s, before the second poll at 17 s, so the record is still
  // unwritten. The 1.5 s below lead to 17.1 s, and the answer then brings both the new time and
  // the write.
  run->run(14.5);
  EXPECT_FALSE(stored("userData"));
  EXPECT_EQ(core.serverTime, kStartTicks);
  run->run(1.5);
  EXPECT_EQ(core.serverTime, kStartTicks + 100 * backend::kTicksPerSecond);
  EXPECT_EQ(fromJson<UserData>(stored("userData").value())->gold, 7);
}

TEST_F(CoreTest, ABatchWriteThatFailedStaysPendingAndGoesWithTheNextPoll) {
  GameManager& core = loggedIn();
  run->run(1.1);
  core.userData.gold = 7;
  core.saveUserDataToServer({{"userData", toJson(core.userData)}});
  run->client->inject(backend::Call::WriteData, backend::Fault::failing());
  run->run(GameManager::serverpollingsec);
  EXPECT_FALSE(stored("userData"));
  // A failed write leaves its keys in the batch, and the next poll sends them again without a new
  // save call.
  EXPECT_TRUE(core.AllSaveData().contains("userData"));
  run->run(GameManager::serverpollingsec);
  EXPECT_EQ(fromJson<UserData>(stored("userData").value())->gold, 7);
  EXPECT_TRUE(core.AllSaveData().empty());
}

TEST_F(CoreTest, AFailingLoginIsTriedAgainEveryFiveSeconds) {
  GameRun& r = newRun();
  r.client->inject(backend::Call::Login, backend::Fault::failing(), 3);
  GameManager& core = r.start();
  // The attempts at 0, 5 and 10 s fail and the fourth comes at 15 s: at 14.9 s there is still no
  // account, at 15.1 s there is.
  r.run(14.9);
  EXPECT_EQ(core.BackendId, "");
  r.run(0.2);
  EXPECT_NE(core.BackendId, "");
}

// A failed token write, name read or records read would leave the run unsaved or the title waiting.
// (A second failed read would be the guard read of the first poll, which ends the run with the server alert.)
struct Retried {
  backend::Call call;
  int failures;
};

class RetriedAfterFailure : public CoreTest, public ::testing::WithParamInterface<Retried> {};

TEST_P(RetriedAfterFailure, UntilItSucceedsAndTheBatchIsWritten) {
  GameRun& r = newRun();
  r.client->inject(GetParam().call, backend::Fault::failing(), GetParam().failures);
  GameManager& core = r.start();
  // Each failure costs a wait of five seconds, and one more second lets the successful answer
  // arrive: 11 s for two failures, 6 s for one.
  r.run(5.0 * GetParam().failures + 1);
  EXPECT_TRUE(core.lobbyReady && core.nameReady);
  EXPECT_EQ(stored("phonekey"), "\"" + core.phonekey + "\"");
  // Being ready is not enough: the batch must also get through the guard, which fails if the token
  // write was given up.
  r.run(2 * GameManager::serverpollingsec);
  EXPECT_TRUE(stored("charList"));
  EXPECT_EQ(r.popups.find("AlertDialog"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Core, RetriedAfterFailure,
                         ::testing::Values(Retried{backend::Call::WriteData, 2}, Retried{backend::Call::Account, 2},
                                           Retried{backend::Call::ReadData, 1}));

TEST_F(CoreTest, AnotherDevicesTokenStopsEveryWriteShowsTheTwoPhonesAlertAndQuitsOnConfirmation) {
  GameManager& core = loggedIn();
  run->run(1.1);
  Session otherPhone = session();
  ASSERT_TRUE(otherPhone.ask<backend::Done>([&](auto answer) {
    // The other phone's login is played by its token alone. The next poll's guard read finds "ZZ"
    // instead of this run's token and stops before the write.
    otherPhone.client->writeData({{"phonekey", "\"ZZ\""}}, backend::Visibility::Private, answer);
  }));
  core.userData.gold = 9;
  core.saveUserDataToServer({{"userData", toJson(core.userData)}});
  run->run(GameManager::serverpollingsec);

  PopupRecord* alert = run->popups.find("AlertDialog");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->texts.at("Child/text"), core.getString(GameManager::kTwoPhonesText));
  EXPECT_EQ(run->quits, 0);
  alert->yes();
  EXPECT_EQ(run->quits, 1);

  // The quit also writes the batch, so it has to respect the lost token too: neither the gold nor
  // a quit time may reach the account the other phone now uses.
  core.quitInOrder();
  EXPECT_FALSE(stored("userData"));
  EXPECT_FALSE(stored("lobbyData"));
}

TEST_F(CoreTest, AFailedGuardReadShowsTheServerAlertAndWritesNothing) {
  GameManager& core = loggedIn();
  // The login has done its reads, so the next one is the first poll's guard. When it fails, the
  // game cannot tell whether the account is still its own, and it writes nothing.
  run->client->inject(backend::Call::ReadData, backend::Fault::failing());
  run->run(1.1);
  PopupRecord* alert = run->popups.find("AlertDialog");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->texts.at("Child/text"), core.getString(GameManager::kServerErrorText));
  EXPECT_FALSE(stored("charList"));
  // Closing this alert counts as confirming it, so the player cannot play on in a session that no
  // longer saves.
  alert->close();
  EXPECT_EQ(run->quits, 1);
}

TEST_F(CoreTest, FriendsBeyondTheFifthAreRemovedOnTheBackend) {
  Session me = session();
  for (int i = 1; i <= 7; ++i) {
    const std::string name = "Friend" + std::to_string(i);
    Session other = session("friend-" + std::to_string(i));
    // Friends are added by display name, so each other account has to take its name first.
    ASSERT_TRUE(other.ask<std::string>([&](auto answer) { other.client->setDisplayName(name, answer); }));
    ASSERT_TRUE(me.ask<backend::Friend>([&](auto answer) { me.client->addFriend(name, answer); }));
  }
  GameManager& core = loggedIn();
  run->settle();
  ASSERT_THAT(core.Friends, SizeIs(5));
  EXPECT_EQ(core.Friends.front().displayName, "Friend1");
  EXPECT_EQ(core.Friends.back().displayName, "Friend5");
  // Gives the removals time to reach the backend. The list is then read through a separate
  // session, which shows the stored friends and not the game's own shortened copy.
  run->settle();
  const auto left = me.ask<std::vector<backend::Friend>>([&](auto answer) { me.client->readFriends(answer); });
  ASSERT_TRUE(left);
  EXPECT_THAT(*left, SizeIs(5));
}

TEST_F(CoreTest, AStoredRecordThatCannotBeReadIsNeverReplacedTheServerAlertQuitsAndNothingIsWritten) {
  // The text has no closing brace and holds a word where a number belongs.
  give({{"userData", "{\"gold\": \"lots\""}});
  GameRun& r = newRun();
  GameManager& core = r.start();
  r.run(2 * GameManager::serverpollingsec);
  // Going on with defaults would let a later poll write a new account's values over the player's
  // progress, so the lobby never becomes ready, even after two polling periods.
  EXPECT_FALSE(core.lobbyReady);
  PopupRecord* alert = r.popups.find("AlertDialog");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->texts.at("Child/text"), core.getString(GameManager::kServerErrorText));
  // The quit is the other way to a write, and it must leave the damaged text exactly as it was and
  // add no records beside it.
  core.quitInOrder();
  EXPECT_EQ(stored("userData"), "{\"gold\": \"lots\"");
  EXPECT_FALSE(stored("charList"));
  EXPECT_FALSE(stored("lobbyData"));
  alert->close();
  EXPECT_EQ(r.quits, 1);
}

TEST_F(CoreTest, TwoLettersAndADotShowAsTheTwoLettersWhileOtherNamesStayWhole) {
  const struct {
    std::string stored, shown;
  } cases[] = {{"AB.", "AB"}, {"한글.", "한글"}, {"ABC", "ABC"}, {"AB.C", "AB.C"}};
  for (const auto& c : cases) {
    Session me = session();
    ASSERT_TRUE(me.ask<std::string>([&](auto answer) { me.client->setDisplayName(c.stored, answer); }));
    newRun();
    EXPECT_EQ(loggedIn().playerName, c.shown) << c.stored;
  }
}

}  // namespace
}  // namespace quelbrine::testing
