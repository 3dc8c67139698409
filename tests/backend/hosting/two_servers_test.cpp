/*
 * Races calls through two servers that share one PostgreSQL database and checks that the totals
 * still come out exactly. The fixture opens both servers on one fresh schema. A test logs its
 * players in through the first server where it needs them beforehand, then lets together() run a
 * body on sixteen threads, half of them on each server. The bodies count their outcomes in
 * atomics, which are read after the threads have been joined. Settings changed inside a test need
 * another start() before the servers run with them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "backend/hosting/postgres.h"
#include "backend/hosting/served.h"

namespace backend::testing {
namespace {

const std::string kSecret = "secret-of-the-hosting-tests";
// With 16 threads and two servers, eight clients share the four services of each server.
constexpr int kThreads = 16;
constexpr int kConnectionsEach = 4;

// Two servers on one PostgreSQL database, as behind one address; calls from many threads alternate between them.
class TwoServers : public ::testing::Test {
 protected:
  TwoServers() {
    settings.developerSecret = kSecret;
    settings.couponProducts = {{"SEA-2026", "quelbrine_ruby399"}};
    start();
  }

  // Both servers, anew on a fresh database.
  void start() {
    // Both servers open the same schema, so they compete for the same rows. A second start() gets
    // another schema and leaves the players of the first behind.
    const std::string database = freshPostgresSchema();
    for (auto& server : servers) {
      std::vector<std::unique_ptr<Service>> services;
      for (int i = 0; i < kConnectionsEach; ++i) {
        services.push_back(std::move(Service::openPostgres(database, settings, clock).value()));
      }
      // On a repeated start() this assignment destroys the earlier server, so transports and
      // callers are to be obtained after it.
      server = std::make_unique<Served>(std::move(services));
    }
  }

  // Runs `body(thread, backend)` on kThreads threads at once, each with a transport of its own.
  void together(const std::function<void(int, Backend&)>& body) {
    // The count has to equal the number of threads that arrive, or arrive_and_wait() would never
    // return.
    std::latch ready(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      // The index is copied because the loop changes it while the threads run. The rest can be
      // captured by reference, as together() joins every thread before it returns.
      threads.emplace_back([&, t] {
        auto backend = servers[t % 2]->connect();
        // Connecting comes before the wait, so the calls of the body start close together and
        // overlap.
        ready.arrive_and_wait();
        body(t, *backend);
      });
    }
    for (auto& thread : threads) thread.join();
  }

  // The first server issues the session, but threads with an odd index present it to the second,
  // so it has to hold on both.
  Caller join(const std::string& customId) { return {servers[0]->connect()->login(customId).value().session, kSecret}; }

  BackendSettings settings;
  SystemClock clock;
  // Declared last and so destroyed first, while the clock and settings their services were opened
  // with still exist.
  std::unique_ptr<Served> servers[2];
};

TEST_F(TwoServers, ConcurrentGrantsAreAllKept) {
  const Caller player = join("device-1");
  constexpr int kGrantsEach = 25;
  std::atomic<int> failed{0};
  together([&](int, Backend& backend) {
    for (int i = 0; i < kGrantsEach; ++i) failed += backend.addCurrency(player, "RB", 1).ok() ? 0 : 1;
  });
  EXPECT_EQ(failed, 0);
  // 300 to begin with plus 16 × 25 grants makes 700. Two grants that read the same old balance
  // would leave less.
  EXPECT_EQ(servers[1]->connect()->readInventory(player)->at("RB").amount, 300 + kThreads * kGrantsEach);
}

TEST_F(TwoServers, ConcurrentLoginsAndSavesAllSucceed) {
  constexpr int kEach = 15;
  std::atomic<int> failed{0};
  together([&](int t, Backend& backend) {
    // Each thread goes through three ids of its own five times, so a login first creates the
    // player and later finds it again.
    for (int i = 0; i < kEach; ++i) {
      // Transactions that lose to one another on PostgreSQL are run again, also when they lose at their commit.
      const auto login = backend.login("device-" + std::to_string(t) + "-" + std::to_string(i % 3));
      if (!login) {
        ++failed;
        continue;
      }
      const Caller caller{login->session, kSecret};
      if (!backend.writeData(caller, {{"userData", std::string(4096, 'x')}}, Visibility::Public)) ++failed;
    }
  });
  EXPECT_EQ(failed, 0);
}

TEST_F(TwoServers, ConcurrentSpendingNeverGoesBeyondTheBalance) {
  const Caller player = join("device-1");
  constexpr int kTriesEach = 40;  // 640 tries at 300 rubies
  std::atomic<int> spent{0}, refused{0}, other{0};
  together([&](int, Backend& backend) {
    for (int i = 0; i < kTriesEach; ++i) {
      const auto outcome = backend.subtractCurrency(player, "RB", 1);
      if (outcome)
        ++spent;
      else if (outcome.code() == ErrorCode::InsufficientFunds)
        ++refused;
      else
        ++other;
    }
  });
  // Of 640 tries exactly 300 succeed and 340 are refused. The third counter keeps any other error
  // from passing as a refusal.
  EXPECT_EQ(spent, 300);
  EXPECT_EQ(refused, kThreads * kTriesEach - 300);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(servers[0]->connect()->readInventory(player)->at("RB").amount, 0);
}

TEST_F(TwoServers, OneNameGoesToOnePlayer) {
  std::vector<Caller> players;
  for (int t = 0; t < kThreads; ++t) players.push_back(join("device-" + std::to_string(t)));
  // The spellings differ in case alone. Threads with an even index send the first and third to one
  // server, the others send the second and fourth to the other, so the clash also crosses servers.
  const std::string spellings[] = {"Corvin", "corvin", "CORVIN", "CorVin"};
  std::atomic<int> named{0}, taken{0};
  together([&](int t, Backend& backend) {
    const auto outcome = backend.setDisplayName(players[static_cast<std::size_t>(t)], spellings[t % 4]);
    if (outcome)
      ++named;
    else if (outcome.code() == ErrorCode::NameNotAvailable || outcome.code() == ErrorCode::NameTakenOtherCase)
      ++taken;
  });
  // The two counts add up to all 16 threads, so an error of another kind fails the test as well.
  EXPECT_EQ(named, 1);
  EXPECT_EQ(taken, kThreads - 1);
}

TEST_F(TwoServers, ACouponIsRedeemedOnce) {
  std::vector<Caller> players;
  for (int t = 0; t < kThreads; ++t) players.push_back(join("device-" + std::to_string(t)));
  std::atomic<int> granted{0}, used{0};
  together([&](int t, Backend& backend) {
    const auto outcome = backend.redeemCoupon(players[static_cast<std::size_t>(t)], "SEA-2026");
    // Success counts only with exactly the one product, so a redemption that grants nothing or too
    // much is not taken for the winner.
    if (outcome && outcome.value() == std::vector<std::string>{"quelbrine_ruby399"})
      ++granted;
    else if (!outcome && outcome.code() == ErrorCode::CouponAlreadyUsed)
      ++used;
  });
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(used, kThreads - 1);
}

TEST_F(TwoServers, ConcurrentFriendsStayWithinTheLimit) {
  // Start() has to follow, since the servers of the constructor were opened before the limit was
  // lowered.
  settings.limits.friendsPerPlayer = 5;
  start();
  auto setup = servers[0]->connect();
  const Caller me = join("device-me");
  for (int t = 0; t < kThreads; ++t) {
    const Caller other = join("device-" + std::to_string(t));
    ASSERT_TRUE(setup->setDisplayName(other, "Friend" + std::to_string(t)));
  }
  std::atomic<int> added{0}, full{0};
  together([&](int t, Backend& backend) {
    // All threads add a different friend to the same list, so it is the limit that they race for:
    // 5 get in and 11 are turned away.
    const auto outcome = backend.addFriend(me, "Friend" + std::to_string(t));
    if (outcome)
      ++added;
    else if (outcome.code() == ErrorCode::LimitReached)
      ++full;
  });
  EXPECT_EQ(added, 5);
  EXPECT_EQ(full, kThreads - 5);
  EXPECT_EQ(setup->readFriends(me)->size(), 5u);
}

}  // namespace
}  // namespace backend::testing
