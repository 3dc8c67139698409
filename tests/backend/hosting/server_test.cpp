/*
 * Exercises the server binary from outside: its refusals to start, its log, its orderly stop and
 * what its database holds after a SIGKILL. Each test starts processes through the fixture, which
 * fixes one port, directory and log file for the test, and talks to them with the ordinary remote
 * transport. The kill test runs the same steps on SQLite and on PostgreSQL, and compares what
 * clients were told with what a restarted server returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

#include "backend/hosting/postgres.h"
#include "backend/hosting/server_process.h"
#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::string kSecret = "secret-of-the-server-process-tests";

class ServerBinary : public ::testing::Test {
 protected:
  std::unique_ptr<ServerProcess> start(const std::string& database, std::map<std::string, std::string> environment,
                                       std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"--listen", "127.0.0.1:" + std::to_string(port), "--db", database};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return std::make_unique<ServerProcess>(arguments, environment, dir / "server.log");
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
  std::unique_ptr<Backend> connect() const { return std::move(connectRemote({.url = url()}).value()); }
  std::string file() const { return (dir / "backend.sqlite").string(); }

  void killedUnderLoad(const std::string& database);

  TempDir dir;
  // Chosen once for each test, so that url() and connect() also reach a server that was started
  // again.
  int port = freePort();
};

// Players that write a counter and add rubies as fast as they are answered, until the server is killed.
void ServerBinary::killedUnderLoad(const std::string& database) {
  auto server = start(database, {{"QUELBRINE_SECRET", kSecret}});
  ASSERT_TRUE(server->healthyWithin(url(), 10));
  constexpr int kPlayers = 8;
  struct Progress {
    Caller caller;
    std::string id;
    std::atomic<long> written{0}, granted{0};
  };
  // Sized once and never grown: the atomics cannot be moved, and the threads below keep references
  // to the elements.
  std::vector<Progress> players(kPlayers);
  for (int p = 0; p < kPlayers; ++p) {
    const auto login = connect()->login("device-" + std::to_string(p));
    ASSERT_TRUE(login);
    players[static_cast<std::size_t>(p)].caller = {login->session, kSecret};
    players[static_cast<std::size_t>(p)].id = login->playerId;
  }
  std::vector<std::thread> threads;
  for (auto& player : players) {
    threads.emplace_back([&] {
      auto backend = connect();
      // Each counter moves only after its call was answered, so it can trail the store by one call
      // at most. The first call that fails, normally because of the kill, ends the thread.
      for (long n = 1;; ++n) {
        if (!backend->writeData(player.caller, {{"n", std::to_string(n)}}, Visibility::Private)) return;
        player.written = n;
        if (!backend->addCurrency(player.caller, "RB", 1)) return;
        ++player.granted;
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // SIGKILL cannot be caught, so the server has no chance to finish or flush anything.
  server->signal(SIGKILL);
  // The counters are final only after the join, and the comparisons below depend on that.
  for (auto& thread : threads) thread.join();
  // The new process is started before the assignment destroys the old ServerProcess, which then
  // reaps the killed one.
  server = start(database, {{"QUELBRINE_SECRET", kSecret}});
  ASSERT_TRUE(server->healthyWithin(url(), 10));
  auto backend = connect();
  // On a busy machine a first read may fail while the restarted server settles; what it then reads is the test.
  const auto settled = [](auto read) {
    auto outcome = read();
    // Tries up to 20 more times with 250 ms between them, about five seconds of waiting, and hands
    // back the last outcome even if it failed.
    for (int tries = 0; !outcome && tries < 20; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      outcome = read();
    }
    return outcome;
  };
  for (const auto& player : players) {
    EXPECT_GT(player.written, 0);
    // What was answered is there; the one call under way at the kill may have been carried out or not.
    auto data = settled([&] { return backend->readData(player.caller, player.id, {"n"}); });
    ASSERT_TRUE(data) << data.error().message;
    ASSERT_TRUE(data->contains("n"));
    // If the last answered write was 41, the store may hold 41, or 42 when the write under way was
    // carried out. Anything lower would be an answered write that was lost.
    EXPECT_THAT(std::stol(data->at("n").value) - player.written, ::testing::AnyOf(0, 1));
    auto inventory = settled([&] { return backend->readInventory(player.caller); });
    ASSERT_TRUE(inventory) << inventory.error().message;
    ASSERT_TRUE(inventory->contains("RB"));
    // The 300 is what the player holds before the loop adds anything. With 40 answered grants the
    // balance must be 340 or 341.
    EXPECT_THAT(inventory->at("RB").amount - 300 - player.granted, ::testing::AnyOf(0, 1));
  }
}

// Four ways to lack a usable secret are expected to end with status 2: none given, one that is too
// short, an empty one in the settings, and a settings file that does not exist. wait() returns
// because the process ends by itself.
TEST_F(ServerBinary, DoesNotStartWithoutADeveloperSecret) {
  auto bare = start(file(), {});
  EXPECT_EQ(bare->wait(), 2);
  EXPECT_THAT(bare->log(), HasSubstr("no developer secret"));
  EXPECT_EQ(start(file(), {{"QUELBRINE_SECRET", "short"}})->wait(), 2);
  std::ofstream(dir / "settings.json") << R"({"developerSecret": ""})";
  EXPECT_EQ(start(file(), {}, {"--settings", (dir / "settings.json").string()})->wait(), 2);
  EXPECT_EQ(start(file(), {}, {"--settings", (dir / "missing.json").string()})->wait(), 2);
}

TEST_F(ServerBinary, ServesLogsEachFailureAndStopsOnSigterm) {
  std::ofstream(dir / "settings.json") << R"({"developerSecret": ")" + kSecret + R"("})";
  auto server = start(file(), {}, {"--settings", (dir / "settings.json").string()});
  ASSERT_TRUE(server->healthyWithin(url(), 10));
  auto backend = connect();
  const auto login = backend->login("device-1");
  ASSERT_TRUE(login);
  const Caller caller{login->session, kSecret};
  EXPECT_TRUE(backend->readTags(caller, login->playerId));
  // This secret contains the right one, so the log check below would also notice if a refused
  // secret were written out.
  EXPECT_EQ(backend->readTags({login->session, kSecret + "x"}, login->playerId).code(), ErrorCode::NotAllowed);
  EXPECT_EQ(backend->account({std::string(64, 'b'), kSecret}).code(), ErrorCode::NotLoggedIn);
  server->signal(SIGTERM);
  // The log is read only after the process has ended, so nothing is still being written to it.
  EXPECT_EQ(server->wait(), 0);
  const std::string log = server->log();
  EXPECT_THAT(log, HasSubstr("readTags"));
  // 1074 is the code of the refused session, so both the failed call and its reason must be in the
  // log.
  EXPECT_THAT(log, HasSubstr("1074"));
  EXPECT_THAT(log, Not(HasSubstr(kSecret)));
  EXPECT_THAT(log, Not(HasSubstr(login->session)));
}

TEST_F(ServerBinary, RefusesADatabaseOfANewerBuild) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // Builds just the table that records the version, with a number meant to be above what the
  // server knows. The status is then 1, unlike the 2 for a missing secret.
  EXPECT_EQ(sqlite3_exec(db,
                         "CREATE TABLE meta (name VARCHAR(64) PRIMARY KEY, value TEXT NOT NULL);"
                         "INSERT INTO meta (name, value) VALUES ('schema_version', '99')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto server = start(file(), {{"QUELBRINE_SECRET", kSecret}});
  EXPECT_EQ(server->wait(), 1);
  EXPECT_THAT(server->log(), HasSubstr("cannot be used"));
}

TEST_F(ServerBinary, AKillLosesNoAnsweredWriteOnSqlite) { killedUnderLoad(file()); }

TEST_F(ServerBinary, AKillLosesNoAnsweredWriteOnPostgres) { killedUnderLoad(freshPostgresSchema()); }

}  // namespace
}  // namespace backend::testing
