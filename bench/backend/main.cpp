// Measures the hosted service under the game's own traffic on loopback, beside a server whose handler does nothing,
// on a SQLite file and on PostgreSQL; then how board reads grow with the number of accounts. Stops by itself.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "backend/hosting.h"
#include "backend/http_server.h"
#include "backend/request_handler.h"
#include "backend/secrets.h"
#include "load.h"
#include "seed.h"

namespace {

using namespace backend;
using Clock = std::chrono::steady_clock;

// Goes both into the service's settings and into each caller, so the two sides hold the same
// value.
const std::string kSecret = "secret-of-the-load-benchmark";
constexpr int kConnections = 16;

BackendSettings benchSettings() {
  BackendSettings settings;
  settings.developerSecret = kSecret;
  return settings;
}

// A server on a free loopback port, serving until it goes.
class Running {
 public:
  explicit Running(HttpServer::Handler handler) : server_(std::move(handler), {}), thread_([this] { server_.run(); }) {}
  ~Running() {
    // `run` has to be told to return before the join, which would otherwise wait on it. The join
    // is needed because destroying a thread that is still joinable ends the program.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }

 private:
  // Must stay declared before `thread_`: members are built in this order, and the thread calls
  // `run` on the server as soon as it starts.
  HttpServer server_;
  std::thread thread_;
};

// A throw-away PostgreSQL that flushes to the disk like a real one.
class Postgres {
 public:
  explicit Postgres(std::filesystem::path dir) : dir_(std::move(dir)) {
    run("start");
    // Read only after the start has succeeded. `>>` stops at the first white space, so the address
    // is taken as a single word.
    std::ifstream(dir_ / "conninfo") >> uri_;
  }
  ~Postgres() { run("stop"); }
  // A fresh schema of its one database.
  std::string schema(const std::string& name) const {
    // Decoded, the option reads `-c search_path=bench2` for a schema of that name. Connections
    // opened with this address therefore find unqualified table names in their own schema, and
    // several stores can share one database.
    const std::string uri = uri_ + "?options=-c%20search_path%3D" + name;
    std::system(("psql -q '" + uri_ + "' -c 'CREATE SCHEMA " + name + "' >/dev/null").c_str());
    return uri;
  }

 private:
  void run(const std::string& action) const {
    // The command goes through the shell, and any status but zero throws. "durable" is passed on
    // starting only.
    const std::string command = std::string(QUELBRINE_SOURCE_DIR) + "/scripts/test-postgres " + action + " " +
                                dir_.string() + (action == "start" ? " durable" : "");
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot " + action + " PostgreSQL");
  }

  std::filesystem::path dir_;
  std::string uri_;
};

// Opens the store with a single connection just so that its tables exist, then lets it go on
// return, before `seed` opens a session of its own.
void createSchema(const std::string& database) {
  SystemClock clock;
  auto pool = openHostedStore(database, benchSettings(), clock, 1);
  if (!pool) throw std::runtime_error(pool.error().message);
}

void printLoad(const char* store, const char* handler, const bench::LoadResult& result, bool failuresCount) {
  const std::string failures = failuresCount ? std::to_string(result.failures) : "-";
  std::printf("| %-10s | %-8s | %9.0f | %7.2f | %7.2f | %8.1f | %8s |\n", store, handler, result.perSecond(),
              result.p50Ms, result.p99Ms, result.maxMs, failures.c_str());
  // Shows each row as soon as it is measured, even when the output goes to a pipe or file and
  // would otherwise be held back.
  std::fflush(stdout);
}

// `plan` is taken by value because its address is rewritten for each of the two servers, while the
// caller uses the same plan for the next store.
void measureLoad(const char* store, const std::string& database, bench::LoadPlan plan) {
  const auto seeding = Clock::now();
  createSchema(database);
  bench::seed(database, plan.accounts, true);
  // Progress goes to stderr so that stdout holds just the tables.
  std::fprintf(stderr, "%s: %lld accounts seeded in %.0f s\n", store, static_cast<long long>(plan.accounts),
               std::chrono::duration<double>(Clock::now() - seeding).count());
  // The clock, pool and handler are declared ahead of the servers that use them. Destruction runs
  // in reverse, so `real` has stopped and joined its thread before the handler goes.
  SystemClock clock;
  auto pool = openHostedStore(database, benchSettings(), clock, kConnections);
  if (!pool) throw std::runtime_error(pool.error().message);
  RequestHandler handler(*pool.value());
  {
    // The same load against a handler without work shows what the client and HTTP cost by
    // themselves. The inner scope ends this server before the real one starts, so the two do not
    // compete for the machine.
    Running empty([](const HttpRequest&) { return HttpReply{200, R"({"result":{}})"}; });
    plan.url = empty.url();
    // Its answers are empty, so the client counts them as failed: only their speed is of interest.
    printLoad(store, "empty", bench::runLoad(plan), false);
  }
  Running real([&handler](const HttpRequest& request) { return handler.handle(request); });
  plan.url = real.url();
  printLoad(store, "service", bench::runLoad(plan), true);
}

// Mean and slowest milliseconds of `times` calls.
template <class Call>
std::pair<double, double> timeCalls(int times, Call call) {
  // Three calls of 1, 2 and 6 ms give a mean of 3 and a slowest of 6. `times` must be above zero,
  // as the mean divides by it. What a call returns is dropped, so one that reports an error is
  // timed like the others.
  double total = 0, slowest = 0;
  for (int i = 0; i < times; ++i) {
    const auto start = Clock::now();
    call(i);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    total += ms;
    slowest = std::max(slowest, ms);
  }
  return {total / times, slowest};
}

void measureGrowth(const char* store, const std::string& database, std::int64_t accounts) {
  createSchema(database);
  bench::seed(database, accounts, false);
  SystemClock clock;
  // The service is opened directly here, so these timings contain no HTTP and no client threads.
  auto opened = isPostgresAddress(database) ? Service::openPostgres(database, benchSettings(), clock)
                                            : Service::openSqlite(database, benchSettings(), clock, Hosting::Hosted);
  Service& service = *opened.value();
  constexpr int kReaders = 100;
  // The fixed seed makes every run pick the same accounts, which keeps runs comparable. An account
  // may be picked twice.
  std::mt19937_64 random(5);
  std::uniform_int_distribution<std::int64_t> pick(0, accounts - 1);
  // Logged in ahead of the timing, so that the board reads below are measured without the cost of
  // logins.
  std::vector<Caller> readers;
  for (int i = 0; i < kReaders; ++i)
    readers.push_back({service.login(bench::customIdOf(pick(random)))->session, kSecret});
  const auto top = timeCalls(kReaders, [&](int i) {
    service.readBoard(readers[static_cast<std::size_t>(i)], {.statistic = "stage", .count = 100});
  });
  const auto ownRank = [&](const std::vector<Caller>& callers) {
    return timeCalls(kReaders, [&](int i) {
      service.readBoardAroundPlayer(callers[static_cast<std::size_t>(i)], {.statistic = "stage", .count = 1});
    });
  };
  // The last accounts trail the board: the most places ahead of them to count.
  std::vector<Caller> trailing;
  // With 10,000 accounts these are numbers 9,999 down to 9,900, whose seeded scores run from 0 to
  // 990 out of nearly 100,000. There must be at least `kReaders` accounts, or the index would turn
  // negative.
  for (int i = 0; i < kReaders; ++i)
    trailing.push_back({service.login(bench::customIdOf(accounts - 1 - i))->session, kSecret});
  // The same read for two sets of callers: `own` for accounts spread over the whole board, `last`
  // for those at its foot. The gap between them shows what a low place costs.
  const auto own = ownRank(readers), last = ownRank(trailing);
  std::printf("| %-10s | %9lld | %10.2f | %10.2f | %10.2f | %10.2f | %10.2f | %10.2f |\n", store,
              static_cast<long long>(accounts), top.first, top.second, own.first, own.second, last.first, last.second);
  const std::string save(4096, 'x');
  // Calls once per reader and reports to stderr, outside the table. It runs after the table's
  // board reads, so the saves written here cannot affect those.
  const auto each = [&](const char* what, auto call) {
    const auto timed = timeCalls(kReaders, [&](int i) { call(readers[static_cast<std::size_t>(i)]); });
    std::fprintf(stderr, "  %s %lld accounts: %s %.3f ms (slowest %.3f)\n", store, static_cast<long long>(accounts),
                 what, timed.first, timed.second);
  };
  each("server time", [&](const Caller& c) { service.serverTime(c); });
  each("account", [&](const Caller& c) { service.account(c); });
  each("save 4 KB", [&](const Caller& c) { service.writeData(c, {{"userData", save}}, Visibility::Public); });
  each("chat read", [&](const Caller& c) { service.readBoard(c, {.statistic = "Chat_ko", .count = 3}); });
  // Leaves the given reader aside and draws a fresh account for each login.
  each("login", [&](const Caller&) { service.login(bench::customIdOf(pick(random))); });
  // The duel's look for an opponent, from the bottom of the board.
  const auto duel = timeCalls(kReaders, [&](int i) {
    // The callers are those of `last`, with 30 rows asked for in place of 1, so the two figures
    // can be set side by side.
    service.readBoardAroundPlayer(trailing[static_cast<std::size_t>(i)], {.statistic = "stage", .count = 30});
  });
  std::fprintf(stderr, "  %s %lld accounts: 30 around the last %.3f ms (slowest %.3f)\n", store,
               static_cast<long long>(accounts), duel.first, duel.second);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  // Fields not named here keep the defaults of `LoadPlan`, such as 7,500 players and 30 seconds,
  // unless an option overwrites them.
  bench::LoadPlan plan{.secret = kSecret, .accounts = 100'000};
  std::vector<std::string> stores = {"sqlite", "postgres"};
  std::vector<std::int64_t> growth = {10'000, 100'000, 1'000'000};
  bool skipLoad = false;
  CLI::App cli("Load benchmark of the hosted game service, on loopback.", "backend-bench");
  cli.add_option("--stores", stores, "sqlite, postgres or both")->delimiter(',');
  cli.add_option("--accounts", plan.accounts, "Accounts in the store for the load");
  cli.add_option("--players", plan.players, "Players online at once");
  cli.add_option("--seconds", plan.seconds, "How long the load runs, after the logins");
  cli.add_option("--growth", growth, "Accounts at which board reads are timed")->delimiter(',');
  cli.add_flag("--skip-load", skipLoad, "Only time the board reads");
  cli.add_option("--only", plan.only, "One part of the mix alone: save, chat, rank or login");
  cli.add_flag("--far-down", plan.farDown, "Players drawn from the bottom of the board");
  // Returns from `main` on a bad option or on `--help`, before any directory or server has been
  // made.
  CLI11_PARSE(cli, argc, argv);

  const auto dir = std::filesystem::temp_directory_path() / ("quelbrine-bench-" + randomHex(4));
  std::filesystem::create_directories(dir);
  std::unique_ptr<Postgres> postgres;
  // Started only when asked for. `database` below relies on this: it uses `postgres` for that one
  // name and gives any other a SQLite file.
  if (std::ranges::find(stores, "postgres") != stores.end()) postgres = std::make_unique<Postgres>(dir / "postgres");
  int schemas = 0;
  // The running number gives every measurement an empty store, as `seed` needs. By default the
  // loads take 1 and 2, the SQLite growth runs 3 to 5 and the PostgreSQL ones 6 to 8.
  const auto database = [&](const std::string& store) {
    if (store == "postgres") return postgres->schema("bench" + std::to_string(++schemas));
    return (dir / ("bench" + std::to_string(++schemas) + ".sqlite")).string();
  };
  if (!skipLoad) {
    std::printf("%d players online over %lld accounts%s for %.0f s, on loopback:\n\n", plan.players,
                static_cast<long long>(plan.accounts), plan.farDown ? " (the board's last)" : "", plan.seconds);
    std::printf("| store      | handler  | calls/s   | p50 ms  | p99 ms  | max ms   | failures |\n");
    std::printf("|------------|----------|-----------|---------|---------|----------|----------|\n");
    for (const std::string& store : stores) measureLoad(store.c_str(), database(store), plan);
  }
  std::printf("\nBoard reads in the service, without HTTP, by accounts on the board:\n\n");
  std::printf(
      "| store      | accounts  | top-100 ms | slowest ms | own rank ms| slowest ms | last ms    | slowest ms |\n");
  std::printf(
      "|------------|-----------|------------|------------|------------|------------|------------|------------|\n");
  for (const std::string& store : stores) {
    for (const std::int64_t accounts : growth) measureGrowth(store.c_str(), database(store), accounts);
  }
  // Stops the database server before the directory holding its files is removed.
  postgres.reset();
  std::filesystem::remove_all(dir);
  return 0;
}
