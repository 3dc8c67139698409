/*
 * Drives a Client over an SQLite service in a temporary folder and checks when and in what order
 * its answers reach the game. Calls are worked off by a worker, but an answer waits until poll()
 * runs its callback on the thread that polls. The callbacks append to heard, so its contents are
 * the order of delivery. Time for delayed answers comes from the fixture's seconds, which the
 * tests set by hand. Faults injected by kind of call make answers fail, come late or stay away.
 */
#include "backend/client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "backend/service.h"
#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Ticks kStart = fromUnixSeconds(1'767'787'200);

// Gives 0 for success, so that one list of numbers can show answered and failed calls side by
// side.
template <class T>
int codeOrZero(const Outcome<T>& outcome) {
  return outcome.ok() ? 0 : number(outcome.code());
}

class ClientTest : public ::testing::Test {
 protected:
  // Without an opener the client gets a service on a file in dir, set up with the secret the
  // client itself is given. The lambdas hold this, so a client must not outlive the fixture; as a
  // local of the test body it is gone before.
  std::unique_ptr<Client> makeClient(Client::Opener open = {}) {
    if (!open) {
      open = [this]() -> Outcome<std::unique_ptr<Backend>> {
        BackendSettings settings;
        settings.developerSecret = "secret";
        auto service = Service::openSqlite(dir / "backend.sqlite", settings, clock);
        if (!service) return service.error();
        return std::unique_ptr<Backend>(std::move(service.value()));
      };
    }
    return std::make_unique<Client>(std::move(open), "secret", [this] { return seconds; });
  }

  // Lets the worker finish, then hands over what is due.
  void settle(Client& client) {
    client.waitForWorker();
    client.poll();
  }

  TempDir dir;
  ManualClock clock{kStart};
  double seconds = 0;
  std::vector<std::string> heard;
};

TEST_F(ClientTest, AnswersComeThroughPollOnTheGamesThreadInTheOrderAsked) {
  auto client = makeClient();
  const auto game = std::this_thread::get_id();
  client->login("device-1", [&](const Outcome<Login>& login) {
    EXPECT_EQ(std::this_thread::get_id(), game);
    EXPECT_TRUE(login->session.empty()) << "the session stays inside the client";
    heard.push_back("login");
  });
  // Asked before the login has been answered: they run with its session all the same.
  client->writeData({{"userData", "{}"}}, Visibility::Public, [&](const Outcome<Done>& done) {
    EXPECT_TRUE(done.ok());
    heard.push_back("write");
  });
  client->readData(
      "", {}, [&](const Outcome<DataMap>& data) { heard.push_back("read " + std::to_string(number(data.code()))); });
  client->serverTime([&](const Outcome<Ticks>& time) {
    EXPECT_EQ(time.value(), kStart);
    heard.push_back("time");
  });
  client->waitForWorker();
  // The worker is done, yet neither a callback nor the login state may show before poll().
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_FALSE(client->loggedIn());
  client->poll();
  EXPECT_THAT(heard, ElementsAre("login", "write", "read 1000", "time"));
  EXPECT_TRUE(client->loggedIn());

  client->readData(client->playerId(), {}, [&](const Outcome<DataMap>& data) {
    EXPECT_EQ(data->at("userData").value, "{}");
    heard.push_back("own read");
  });
  settle(*client);
  EXPECT_EQ(heard.back(), "own read");
}

TEST_F(ClientTest, AnyCallCanBeMadeToFailComeLateOrNeverBeAnswered) {
  auto client = makeClient();
  client->login("device-1", {});
  settle(*client);

  // An injected fault is used up by one call of its kind: this one by the write of "lost", so the
  // second fault for WriteData meets the write of "kept".
  client->inject(Call::WriteData, Fault::failing());
  client->writeData({{"lost", "1"}}, Visibility::Private,
                    [&](const Outcome<Done>& done) { heard.push_back("fail " + std::to_string(number(done.code()))); });
  client->inject(Call::AddCurrency, Fault::failing(ErrorCode::StorageFailed));
  client->addCurrency("RB", 5,
                      [&](const Outcome<Balance>& b) { heard.push_back("add " + std::to_string(number(b.code()))); });
  client->inject(Call::WriteData, Fault::never());
  client->writeData({{"kept", "1"}}, Visibility::Private, [&](const Outcome<Done>&) { heard.push_back("never"); });
  client->inject(Call::ServerTime, Fault::late(5));
  client->serverTime([&](const Outcome<Ticks>&) { heard.push_back("late"); });
  client->readInventory([&](const Outcome<Inventory>& inventory) {
    heard.push_back("inventory " + std::to_string(inventory->at("RB").amount));
  });
  settle(*client);
  // The late answer holds back the one asked after it.
  EXPECT_THAT(heard, ElementsAre("fail 1400", "add 1300"));
  // Asked at 0 and late by 5, the answer is not due at 4.9 but is due at exactly 5. The inventory
  // then shows 300, as the failed call added no 5.
  seconds = 4.9;
  client->poll();
  EXPECT_EQ(heard.size(), 2u);
  seconds = 5;
  client->poll();
  EXPECT_THAT(heard, ElementsAre("fail 1400", "add 1300", "late", "inventory 300"));

  // A failed call never reached the service; an unanswered one did.
  client->readData(client->playerId(), {}, [&](const Outcome<DataMap>& data) {
    EXPECT_FALSE(data->contains("lost"));
    EXPECT_TRUE(data->contains("kept"));
    heard.push_back("checked");
  });
  settle(*client);
  // The checks above sit inside a callback, so this makes sure that it ran at all.
  EXPECT_EQ(heard.back(), "checked");
}

TEST_F(ClientTest, AFaultForAnyCallMeetsTheNextCallsWhateverTheyAre) {
  auto client = makeClient();
  // The count of 2 covers the first login and the time call, different as they are; the third call
  // goes through and gives 0.
  client->inject(Call::Any, Fault::failing(), 2);
  client->login("device-1", [&](const Outcome<Login>& login) { heard.push_back(std::to_string(codeOrZero(login))); });
  client->serverTime([&](const Outcome<Ticks>& time) { heard.push_back(std::to_string(codeOrZero(time))); });
  client->login("device-1", [&](const Outcome<Login>& login) { heard.push_back(std::to_string(codeOrZero(login))); });
  settle(*client);
  EXPECT_THAT(heard, ElementsAre("1400", "1400", "0"));
}

TEST_F(ClientTest, ACancelledAnswerIsNotHandedOver) {
  auto client = makeClient();
  const RequestId login = client->login("device-1", [&](const Outcome<Login>&) { heard.push_back("login"); });
  client->serverTime([&](const Outcome<Ticks>&) { heard.push_back("time"); });
  // Cancelled before poll(), so the result must be the same whether or not the worker has already
  // answered.
  client->cancel(login);
  settle(*client);
  EXPECT_THAT(heard, ElementsAre("time"));
}

TEST_F(ClientTest, AnswersAskedByAnObjectAreDroppedWithIt) {
  auto client = makeClient();
  {
    const AnswerOwner owner;
    client->login("device-1", owner.own([&](const Outcome<Login>&) { heard.push_back("owned"); }));
  }
  client->serverTime([&](const Outcome<Ticks>&) { heard.push_back("time"); });
  // The owner died at the end of the block, before this poll, so only the call made without it is
  // heard.
  settle(*client);
  EXPECT_THAT(heard, ElementsAre("time"));
}

TEST_F(ClientTest, AStoreThatCannotBeOpenedAnswersEveryCallWithItsFailure) {
  auto client =
      makeClient([]() -> Outcome<std::unique_ptr<Backend>> { return fail(ErrorCode::StorageFailed, "damaged"); });
  // The opener's StorageFailed becomes the answer, 1300, to both calls, and it still arrives
  // through poll().
  client->login("device-1", [&](const Outcome<Login>& login) { heard.push_back(std::to_string(codeOrZero(login))); });
  client->readInventory([&](const Outcome<Inventory>& i) { heard.push_back(std::to_string(codeOrZero(i))); });
  settle(*client);
  EXPECT_THAT(heard, ElementsAre("1300", "1300"));
  EXPECT_FALSE(client->loggedIn());
}

TEST_F(ClientTest, AClientClosedWithCallsOutstandingHandsNothingOver) {
  auto client = makeClient();
  for (int i = 0; i < 20; ++i) client->login("device-1", [&](const Outcome<Login>&) { heard.push_back("login"); });
  // No poll() has run, and destroying the client must not run the callbacks either.
  client.reset();
  EXPECT_THAT(heard, IsEmpty());
}

}  // namespace
}  // namespace backend::testing
