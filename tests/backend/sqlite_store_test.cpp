/*
 * Tests the service on a SQLite file: what its bytes reveal, what survives a reopening, how a
 * store of an older layout is upgraded and which files are refused. The fixture keeps the path, a
 * hand-moved clock and the settings, and open() builds a service from them. Tests close a store by
 * letting its service go out of scope, and then read the file, alter it with runSql() or open it
 * again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "backend/service.h"
#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

constexpr Ticks kStart = fromUnixSeconds(1'767'787'200);

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Uses a connection of its own, and its callers have closed the service by then. A failed ASSERT
// leaves this function but not the test that called it.
void runSql(const std::filesystem::path& file, const std::string& statement) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class SqliteStore : public ::testing::Test {
 protected:
  // A failed open is reported with its message and gives null. Tests that expect a refusal call
  // openSqlite() themselves to look at the error.
  std::unique_ptr<Service> open() {
    auto service = Service::openSqlite(file, settings, clock);
    EXPECT_TRUE(service.ok()) << (service ? "" : service.error().message);
    return service ? std::move(service.value()) : nullptr;
  }

  // Has to stand before the file path, whose initializer uses it. As it is destroyed after the
  // path and clock, the folder goes last of these.
  TempDir dir;
  std::filesystem::path file = dir / "a folder with spaces.sqlite";
  ManualClock clock{kStart};
  BackendSettings settings;
};

TEST_F(SqliteStore, CustomIdsAndSessionsAreKeptOnlyAsHashes) {
  const std::string customId = "device-0123456789abcdef";
  std::string session;
  {
    auto service = open();
    auto login = service->login(customId);
    ASSERT_TRUE(login);
    session = login->session;
    ASSERT_TRUE(service->writeData({session}, {{"phonekey", "\"QX\""}}, Visibility::Private));
  }
  ASSERT_TRUE(std::filesystem::exists(file)) << "a path with spaces is kept whole";
  std::string stored;
  // Reads each file in the folder, so that anything SQLite keeps beside the database is searched
  // too.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) stored += contents(entry.path());
  // The value written above must be found first. Otherwise the two checks below would also pass on
  // bytes in which nothing can be read.
  ASSERT_THAT(stored, ::testing::HasSubstr("\"QX\""));
  EXPECT_THAT(stored, ::testing::Not(::testing::HasSubstr(customId)));
  EXPECT_THAT(stored, ::testing::Not(::testing::HasSubstr(session)));
}

TEST_F(SqliteStore, AReopenedStoreKeepsItsDataAndItsClock) {
  constexpr Ticks kHour = 3600 * kTicksPerSecond;
  std::string playerId;
  {
    auto service = open();
    auto login = service->login("device-1");
    playerId = login->playerId;
    ASSERT_TRUE(service->writeData({login->session}, {{"userData", "{}"}}, Visibility::Public));
    // The store is moved 3 hours ahead and the clock then advances 1 hour, so the server time is 4
    // hours past the start.
    ASSERT_TRUE(service->moveClockForward(3 * 3600));
    clock.advanceSeconds(3600);
    EXPECT_EQ(service->serverTime({login->session}).value(), kStart + 4 * kHour);
  }
  // The next run's clock starts where the last one began: the store's clock goes on from where it stopped.
  ManualClock restarted{kStart};
  auto reopened = Service::openSqlite(file, settings, restarted);
  ASSERT_TRUE(reopened);
  Service* service = reopened.value().get();
  auto login = service->login("device-1");
  EXPECT_FALSE(login->created);
  EXPECT_EQ(login->playerId, playerId);
  EXPECT_EQ(service->readData({login->session}, playerId, {})->at("userData").value, "{}");
  // The new clock stands at the start again, yet the store resumes at 4 hours and adds the 60
  // seconds that follow.
  EXPECT_EQ(service->serverTime({login->session}).value(), kStart + 4 * kHour);
  restarted.advanceSeconds(60);
  EXPECT_EQ(service->serverTime({login->session}).value(), kStart + 4 * kHour + 60 * kTicksPerSecond);
  EXPECT_EQ(number(service->moveClockForward(-1).code()), 1000);
}

TEST_F(SqliteStore, ADamagedOrNewerStoreIsRefusedAndLeftAsItWas) {
  struct Case {
    std::string what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"not a database", [&] { std::ofstream(file, std::ios::binary) << std::string(8192, '\x5A'); }},
      {"a page overwritten",
       [&] {
         {
           auto service = open();
           auto login = service->login("device-1");
           // 40 values of 3000 bytes make about 120,000 bytes, so the middle of the file lies well
           // inside stored content.
           for (int i = 0; i < 40; ++i) {
             ASSERT_TRUE(service->writeData({login->session}, {{"k" + std::to_string(i), std::string(3000, 'v')}},
                                            Visibility::Public));
           }
         }
         // Opening for both reading and writing keeps the content. With out alone the file would
         // be truncated.
         std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
         out.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
         out << std::string(4096, '\x01');
       }},
      {"a newer schema",
       [&] {
         // The returned service is a temporary that is destroyed at the end of this statement, so
         // the store is closed before its version is changed.
         open();
         runSql(file, "UPDATE meta SET value = '99' WHERE name = 'schema_version'");
       }},
  };
  for (const Case& c : cases) {
    // Each case makes its own file, so the one left by the case before has to go first.
    std::filesystem::remove(file);
    c.damage();
    // Taken after the damage and before the open, so the last check shows that a refused open
    // changed no byte.
    const std::string before = contents(file);
    auto service = Service::openSqlite(file, settings, clock);
    ASSERT_FALSE(service.ok()) << c.what;
    EXPECT_EQ(number(service.code()), 1300) << c.what;
    EXPECT_EQ(contents(file), before) << c.what << ": the file must not be replaced";
  }
}

TEST_F(SqliteStore, AStoreFromBeforeTheBoardCountsIsCountedWhenItIsUpgraded) {
  std::vector<Caller> callers;
  {
    auto service = open();
    for (const std::int64_t value : {40, 90, -7, 90}) {
      // The number of callers so far serves as the id, which gives device-0 to device-3 in the
      // order of the scores.
      const auto login = service->login("device-" + std::to_string(callers.size()));
      callers.push_back({login->session, ""});
      ASSERT_TRUE(service->updateStatistics(callers.back(), {{"stage", value}}));
    }
  }
  // The store as the build before the counts left it.
  runSql(file,
         "DROP TABLE board_counts; DROP INDEX statistics_arrival; "
         "UPDATE meta SET value = '2' WHERE name = 'schema_version'");
  // This open finds version 2 and has to count the four scores already stored.
  auto service = open();
  std::vector<std::int64_t> places;
  for (const Caller& caller : callers)
    places.push_back(
        service->readBoardAroundPlayer(caller, {.statistic = "stage", .count = 1})->entries.at(0).position);
  // Positions start at 0. The scores 40, 90, -7 and 90 give 2, 0, 3 and 1, since of two equal
  // scores the earlier one stands ahead.
  EXPECT_THAT(places, ::testing::ElementsAre(2, 0, 3, 1));
}

TEST_F(SqliteStore, AStoreInAFolderThatDoesNotExistIsAFailure) {
  // SQLite creates a missing file but not a missing folder, so the open fails, with the same code
  // as for a damaged store.
  auto service = Service::openSqlite(dir / "missing" / "backend.sqlite", settings, clock);
  ASSERT_FALSE(service.ok());
  EXPECT_EQ(number(service.code()), 1300);
}

}  // namespace
}  // namespace backend::testing
