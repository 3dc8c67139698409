// A writer in a process of its own, stopped hard, must leave every answered write in the store and every batch
// whole. The child reports each answered call through a pipe; the parent kills it, reopens the store and checks.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "backend/service.h"
#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

constexpr Ticks kStart = fromUnixSeconds(1'767'787'200);
constexpr int kBatchKeys = 5;
constexpr std::int64_t kStartingRubies = 300;

// What the child says it has been answered: a batch or a grant, with its number.
struct Report {
  char kind;
  std::int64_t number;
};

void send(int fd, Report report) {
  if (::write(fd, &report, sizeof report) != sizeof report) _exit(3);
}

std::vector<Report> receiveAll(int fd) {
  std::vector<Report> reports;
  Report report{};
  while (::read(fd, &report, sizeof report) == sizeof report) reports.push_back(report);
  return reports;
}

std::string batchKey(int i) { return "record" + std::to_string(i); }

// The batch number that all keys hold, or -1 when they disagree (a torn batch).
std::int64_t storedBatch(Service& service, const Caller& caller, const std::string& playerId) {
  const auto data = service.readData(caller, playerId, {});
  if (!data || data->empty()) return 0;
  std::int64_t number = -2;
  for (int i = 0; i < kBatchKeys; ++i) {
    const auto entry = data->find(batchKey(i));
    if (entry == data->end()) return -1;
    const std::int64_t held = std::stoll(entry->second.value.substr(0, entry->second.value.find(' ')));
    if (number != -2 && held != number) return -1;
    number = held;
  }
  return number;
}

// Writes batches and grants until killed: batch n gives every key the value "n" and some padding.
[[noreturn]] void writeForever(const std::filesystem::path& file, int out) {
  ManualClock clock{kStart};
  auto service = Service::openSqlite(file, {}, clock);
  if (!service) _exit(4);
  auto login = service.value()->login("writer");
  if (!login) _exit(5);
  const Caller caller{login->session};
  std::int64_t batch = storedBatch(*service.value(), caller, login->playerId);
  if (batch < 0) _exit(6);
  std::int64_t grants = service.value()->readInventory(caller)->at("RB").amount - kStartingRubies;
  std::mt19937 random(static_cast<unsigned>(getpid()));
  for (;;) {
    ++batch;
    std::map<std::string, std::string> values;
    for (int i = 0; i < kBatchKeys; ++i) {
      values[batchKey(i)] = std::to_string(batch) + " " + std::string(random() % 20'000, 'x');
    }
    if (!service.value()->writeData(caller, values, Visibility::Public)) _exit(7);
    send(out, {'b', batch});
    if (!service.value()->addCurrency(caller, "RB", 1)) _exit(8);
    send(out, {'g', ++grants});
  }
}

TEST(Durability, AWriterKilledAtRandomLeavesEveryAnsweredWriteAndNoTornBatch) {
  TempDir dir;
  const auto file = dir / "backend.sqlite";
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  constexpr int kRounds = 12;
  std::int64_t answeredBatch = 0, answeredGrant = 0;
  for (int round = 0; round < kRounds; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      writeForever(file, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 120));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
    for (const Report& report : receiveAll(pipeEnds[0])) {
      (report.kind == 'b' ? answeredBatch : answeredGrant) = report.number;
    }
    ::close(pipeEnds[0]);

    ManualClock clock{kStart};
    auto service = Service::openSqlite(file, {}, clock);
    ASSERT_TRUE(service) << service.error().message;
    const auto login = service.value()->login("writer");
    ASSERT_TRUE(login);
    // Only a writer killed before its own first login leaves no account for this one to find.
    if (round > 0 || answeredBatch > 0) {
      ASSERT_FALSE(login->created) << "round " << round;
    }
    const Caller caller{login->session};
    const std::int64_t batch = storedBatch(*service.value(), caller, login->playerId);
    const std::int64_t grants = service.value()->readInventory(caller)->at("RB").amount - kStartingRubies;
    // The store may hold one write more than was answered (killed between commit and report), never one less.
    EXPECT_GE(batch, answeredBatch) << "round " << round;
    EXPECT_LE(batch, answeredBatch + 1) << "round " << round;
    EXPECT_GE(grants, answeredGrant) << "round " << round;
    EXPECT_LE(grants, answeredGrant + 1) << "round " << round;
    answeredBatch = batch;
    answeredGrant = grants;
  }
  EXPECT_GT(answeredBatch, kRounds) << "the writer should have had time to write";
}

TEST(Durability, AFullDiskIsAReportedFailureThatKeepsWhatWasAnswered) {
  TempDir dir;
  const auto file = dir / "backend.sqlite";
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No file of this process may grow beyond 1 MiB: the store meets it as a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 20, 1 << 20};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
    ManualClock clock{kStart};
    auto service = Service::openSqlite(file, {}, clock);
    if (!service) _exit(4);
    auto login = service.value()->login("writer");
    const Caller caller{login->session};
    for (int i = 0; i < 100; ++i) {
      const auto written = service.value()->writeData(
          caller, {{"a" + std::to_string(i), std::string(60'000, 'x')}, {"b" + std::to_string(i), "y"}},
          Visibility::Private);
      if (!written) _exit(written.code() == ErrorCode::StorageFailed ? 0 : 9);
      send(pipeEnds[1], {'b', i});
    }
    _exit(10);
  }
  ::close(pipeEnds[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  const auto reports = receiveAll(pipeEnds[0]);
  ::close(pipeEnds[0]);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the write beyond the limit must fail as a storage failure";
  ASSERT_FALSE(reports.empty());

  ManualClock clock{kStart};
  auto service = Service::openSqlite(file, {}, clock);
  ASSERT_TRUE(service) << service.error().message;
  const auto login = service.value()->login("writer");
  ASSERT_FALSE(login->created);
  const auto data = service.value()->readData({login->session}, login->playerId, {});
  ASSERT_TRUE(data);
  const std::size_t answered = reports.size();
  EXPECT_EQ(data->size(), 2 * answered) << "every answered batch whole, the refused one not at all";
  EXPECT_TRUE(data->contains("b" + std::to_string(answered - 1)));
  EXPECT_FALSE(data->contains("a" + std::to_string(answered)));
}

}  // namespace
}  // namespace backend::testing
