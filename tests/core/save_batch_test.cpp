/*
 * Checks what the save batch keeps, when it is written and what an orderly quit does with it.
 * Records are queued by key and leave with a server-time poll or with the quit, and a key stays
 * pending until its own text has been written. The quit lets open screens queue their records,
 * adds the quit time, writes, and waits a limited time for the answers. Several tests hold answers
 * back to reach the moments between a request and its answer.
 */
#include "core_fixture.h"

namespace quelbrine::testing {
namespace {

// A screen that hands its record to the batch as it closes, as the hero, gear and treasure screens do.
class CommittingScreen final : public engine::Component {
 protected:
  // Queues the record only when the screen is disabled, so it reaches the backend only if the quit
  // closes the screens before it writes the batch.
  void onDisable() override { GameManager::Instance()->saveUserDataToServer({{"invenList", R"({"weapon_1_1":{}})"}}); }
};

std::string lobbyWith(std::int64_t quittime) {
  LobbyData lobby;
  lobby.quittime = quittime;
  return toJson(lobby);
}

TEST_F(CoreTest, ABatchOfTenKeysDropsTheRestOfACallReplacementsIncluded) {
  GameManager& core = loggedIn();
  SaveBatch::Entries nine;
  for (int i = 0; i < 8; ++i) nine.insert_or_assign("k" + std::to_string(i), "{}");  // with "charList": 9
  core.saveUserDataToServer(nine);
  // The entries are taken in order: k0 is replaced while the batch holds nine, userData makes it
  // ten, and from then on the call's remaining entries are dropped, even k1, which would not have
  // made the batch larger.
  core.saveUserDataToServer({{"k0", "{\"new\":1}"}, {"userData", "{}"}, {"k1", "{\"new\":1}"}, {"last", "{}"}});
  EXPECT_EQ(core.AllSaveData().size(), 10u);
  EXPECT_EQ(core.AllSaveData().at("k0"), "{\"new\":1}") << "replaced while the batch held nine";
  EXPECT_TRUE(core.AllSaveData().contains("userData"));
  EXPECT_EQ(core.AllSaveData().at("k1"), "{}") << "dropped once it held ten";
  EXPECT_FALSE(core.AllSaveData().contains("last"));
}

TEST_F(CoreTest, ARecordQueuedWhileAWriteIsUnderWayStaysPendingForTheNext) {
  GameManager& core = loggedIn();
  run->run(1.1);
  core.userData.gold = 1;
  core.saveUserDataToServer({{"userData", toJson(core.userData)}});
  run->client->inject(backend::Call::WriteData, backend::Fault::late(1));
  run->run(GameManager::serverpollingsec);  // the poll's write is asked, its answer not yet in
  core.userData.gold = 2;
  core.saveUserDataToServer({{"userData", toJson(core.userData)}});
  run->run(1.5);
  // The answer to the first write may remove only the text that was sent. Clearing the key by its
  // name would lose the 2 gold queued in the meantime.
  EXPECT_EQ(fromJson<UserData>(stored("userData").value())->gold, 1);
  ASSERT_TRUE(core.AllSaveData().contains("userData"));
  run->run(GameManager::serverpollingsec);
  EXPECT_EQ(fromJson<UserData>(stored("userData").value())->gold, 2);
  EXPECT_TRUE(core.AllSaveData().empty());
}

TEST_F(CoreTest, TheQuitStampsTheServerSecondsIntoLobbyDataAndWritesTheBatch) {
  GameManager& core = loggedIn();
  run->run(1.1);
  core.quitInOrder();
  EXPECT_TRUE(GameManager::isShuttingDown());
  // Server time is kept in ticks of 10,000,000 a second, while the quit time is stored in whole
  // seconds.
  EXPECT_EQ(fromJson<LobbyData>(stored("lobbyData").value())->quittime, kStartTicks / 10'000'000);
}

TEST_F(CoreTest, AQuitBeforeAnyServerTimeQueuesNoLobbyData) {
  GameRun& r = newRun();
  // Without an answer the server time stays 0, and the quit then leaves lobbyData alone instead of
  // storing a zero as the quit time.
  r.client->inject(backend::Call::ServerTime, backend::Fault::never());
  GameManager& core = loggedIn();
  core.quitInOrder();
  EXPECT_EQ(core.lobbyData.quittime, 0);
  EXPECT_FALSE(stored("lobbyData"));
  EXPECT_TRUE(stored("charList")) << "the rest of the batch is written";
}

TEST_F(CoreTest, AQuitBeforeTheRecordsWereReadWritesNothingOverThem) {
  give({{"lobbyData", lobbyWith(77)}});
  GameRun& r = newRun();
  r.client->inject(backend::Call::ReadData, backend::Fault::never());  // the records read
  GameManager& core = r.start();
  r.run(1.5);  // the first poll has brought the server time
  // With the server time known the quit would be able to stamp lobbyData, so it is only the unread
  // records that hold the write back here.
  ASSERT_GT(core.serverTime, 0);
  LobbyData agreed;  // the title's consent, given before the records came
  agreed.agree = 1;
  core.saveUserDataToServer({{"lobbyData", toJson(agreed)}});
  core.quitInOrder();
  // Neither the consent queued above nor a quit time may replace the stored record, as both would
  // be built on defaults and lose the 77.
  EXPECT_EQ(stored("lobbyData"), lobbyWith(77));
}

TEST_F(CoreTest, AnOrderlyQuitLetsOpenScreensCommitAndWaitsForTheWriteAndTheRubies) {
  GameManager& core = loggedIn();
  run->run(1.1);
  run->world.scene().createRoot("gearPopup").add<CommittingScreen>();
  run->settle();
  run->client->inject(backend::Call::AddCurrency, backend::Fault::late(1));
  core.addRuby(50);
  run->client->inject(backend::Call::WriteData, backend::Fault::late(2));
  core.quitInOrder();
  // The ruby answer takes 1 s and the write 2 s, so the quit has to wait for the slower one but
  // still ends before its limit. The rubies come to 300 + 50 = 350 on both sides.
  EXPECT_GE(run->waited, 2);
  EXPECT_LT(run->waited, GameManager::kQuitWaitSeconds);
  EXPECT_EQ(stored("invenList"), R"({"weapon_1_1":{}})");
  EXPECT_EQ(storedRubies(), 350);
  EXPECT_EQ(core.RB, 350);
}

TEST_F(CoreTest, AnOrderlyQuitGivesUpAfterAFewSecondsWhenTheWriteIsNeverAnswered) {
  GameManager& core = loggedIn();
  run->client->inject(backend::Call::WriteData, backend::Fault::never());
  core.quitInOrder();
  // An answer that never comes must not keep the game open, so the wait ends at its limit.
  EXPECT_NEAR(run->waited, GameManager::kQuitWaitSeconds, 0.1);
}

TEST_F(CoreTest, AfterTheAccountResetNothingIsWrittenAndTheNextStartIsAFirstRun) {
  GameManager& core = loggedIn();
  const std::string account = core.BackendId;
  core.resetServerData();
  run->settle();
  EXPECT_EQ(run->quits, 1);
  // A quit after the reset must not write the old session back; the device's key stays removed,
  // which makes the next start sign in as new.
  core.quitInOrder();
  EXPECT_FALSE(run->plain.hasKey("privateKey"));

  newRun();
  GameManager& again = loggedIn();
  EXPECT_NE(again.BackendId, account);
  EXPECT_EQ(again.playerId, kSignedIn);
  EXPECT_EQ(run->plain.getString("privateKey"), kDevice) << "a first run again";
}

}  // namespace
}  // namespace quelbrine::testing
