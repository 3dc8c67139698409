/*
 * Simulates players putting load on the service and sums up how fast it answers. `runLoad` draws
 * the players' accounts and deals them out to crews, each driven by one thread with its own
 * backend connection. All crews log in first and meet at a latch, then play within one shared time
 * window. During play, a crew works through a queue ordered by due time, makes the call and queues
 * its next turn one period later. Counters and latencies stay inside each crew without a lock, and
 * are merged only after all threads have been joined.
 */
#include "load.h"

#include <algorithm>
#include <chrono>
#include <latch>
#include <mutex>
#include <queue>
#include <random>
#include <thread>
#include <vector>

#include "backend/http_backend.h"
#include "seed.h"

namespace backend::bench {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// In seconds. With 7,500 players the full mix asks for about 3,044 calls a second: 1,406 from
// saves (three calls each), 1,500 chat, 125 rank and 12.5 logins.
constexpr double kSavePeriod = 16, kChatPeriod = 5, kRankPeriod = 60, kLoginPeriod = 600;
constexpr std::size_t kSaveBytes = 4096;

enum class Action { Save, Chat, Rank, Login };

struct Player {
  std::string customId;
  std::string id;
  Caller caller;
};

struct Due {
  Clock::time_point at;
  std::size_t player;
  Action action;
  // Together with `std::greater` this turns the priority queue round, so that its top is the
  // earliest call rather than the latest.
  bool operator>(const Due& other) const { return at > other.at; }
};

// These names are what a plan's `only` is compared with. A text that matches none of them queues
// nothing, and `play` returns at once.
const char* nameOf(Action action) {
  switch (action) {
    case Action::Save:
      return "save";
    case Action::Chat:
      return "chat";
    case Action::Rank:
      return "rank";
    case Action::Login:
      return "login";
  }
  return "";
}

double periodOf(Action action) {
  switch (action) {
    case Action::Save:
      return kSavePeriod;
    case Action::Chat:
      return kChatPeriod;
    case Action::Rank:
      return kRankPeriod;
    case Action::Login:
      return kLoginPeriod;
  }
  return kSavePeriod;
}

// One client thread and the players it plays.
class Crew {
 public:
  Crew(const std::string& url, std::vector<Player> players, const std::string& secret)
      : backend_(std::move(connectRemote({.url = url}).value())), players_(std::move(players)), secret_(secret) {}

  // A player whose login fails plays on without a session: its calls count as failed.
  void logIn() {
    for (Player& player : players_) {
      const auto login = backend_->login(player.customId);
      if (!login) continue;
      player.id = login->playerId;
      player.caller = {login->session, secret_};
    }
  }

  void play(Clock::time_point start, Clock::time_point end, std::mt19937_64& random, const std::string& only) {
    std::uniform_real_distribution<double> phase(0, 1);
    for (std::size_t p = 0; p < players_.size(); ++p) {
      for (const Action action : {Action::Save, Action::Chat, Action::Rank, Action::Login}) {
        if (!only.empty() && only != nameOf(action)) continue;
        // Spreads first calls evenly over one period. A chat phase of 0.3 gives turns at 1.5 s,
        // 6.5 s, 11.5 s and so on. In a 30 s run only about one player in twenty draws a login
        // that falls inside it.
        const Seconds offset(phase(random) * periodOf(action));
        due_.push({start + std::chrono::duration_cast<Clock::duration>(offset), p, action});
      }
    }
    const std::string save(kSaveBytes, 'x');
    while (!due_.empty()) {
      // A copy, because the entry is popped before it is used.
      const Due next = due_.top();
      // The queue is in time order, so once its top lies past the end, so does the rest.
      if (next.at >= end) break;
      // Calls still due when the time is up were never made: they count as failed.
      if (Clock::now() >= end) {
        for (; !due_.empty() && due_.top().at < end; due_.pop()) ++failures_;
        break;
      }
      due_.pop();
      // Returns at once when the time has already passed, so a crew that is behind makes its calls
      // back to back until it has caught up.
      std::this_thread::sleep_until(next.at);
      act(next, save);
      // Counted from the due time, not from now: a slow answer must not shift the schedule, or the
      // load would drop just when the service is slow.
      due_.push({next.at + std::chrono::duration_cast<Clock::duration>(Seconds(periodOf(next.action))), next.player,
                 next.action});
    }
  }

  const std::vector<double>& latencies() const { return latencies_; }
  std::int64_t requests() const { return requests_; }
  std::int64_t failures() const { return failures_; }

 private:
  // Makes one call and notes its latency from `since`.
  template <class Call>
  void timed(Clock::time_point since, Call call) {
    const bool ok = call();
    // Failed calls leave a latency too, so the percentiles cover both kinds.
    latencies_.push_back(Seconds(Clock::now() - since).count() * 1000);
    ++requests_;
    if (!ok) ++failures_;
  }

  void act(const Due& due, const std::string& save) {
    Player& player = players_[due.player];
    switch (due.action) {
      case Action::Save:
        // Three calls in a row, as the game makes them: the time poll, the token check, the batch.
        timed(due.at, [&] { return backend_->serverTime(player.caller).ok(); });
        // This call and the next are due when the one before them ends. Measured from `due.at`,
        // they would count the earlier calls' time again.
        timed(Clock::now(), [&] { return backend_->readData(player.caller, player.id, {"phonekey"}).ok(); });
        timed(Clock::now(), [&] {
          return backend_->writeData(player.caller, {{"userData", save}}, Visibility::Public).ok();
        });
        return;
      case Action::Chat:
        timed(due.at, [&] { return backend_->readBoard(player.caller, {.statistic = "Chat_ko", .count = 3}).ok(); });
        return;
      case Action::Rank:
        timed(due.at,
              [&] { return backend_->readBoardAroundPlayer(player.caller, {.statistic = "stage", .count = 1}).ok(); });
        return;
      case Action::Login:
        timed(due.at, [&] {
          const auto login = backend_->login(player.customId);
          // Only the session is replaced, and only on success: after a failed login the player
          // goes on with the one it had.
          if (login) player.caller.session = login->session;
          return login.ok();
        });
        return;
    }
  }

  std::unique_ptr<Backend> backend_;
  std::vector<Player> players_;
  std::string secret_;
  std::priority_queue<Due, std::vector<Due>, std::greater<>> due_;
  std::vector<double> latencies_;
  std::int64_t requests_ = 0, failures_ = 0;
};

// Expects ascending values and rounds the position down: for 200 values and 0.99 it is 197.01, so
// index 197 is taken.
double percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

}  // namespace

LoadResult runLoad(const LoadPlan& plan) {
  std::mt19937_64 random(11);
  // With 100,000 accounts and 7,500 players, drawing starts at account 92,500. The floor of 0
  // covers stores with fewer accounts than players. Draws are independent, so two players may
  // share an account.
  const std::int64_t first = plan.farDown ? std::max<std::int64_t>(plan.accounts - plan.players, 0) : 0;
  std::uniform_int_distribution<std::int64_t> account(first, plan.accounts - 1);
  std::vector<std::vector<Player>> groups(static_cast<std::size_t>(plan.clientThreads));
  for (int p = 0; p < plan.players; ++p) {
    // Dealt out in turn, so group sizes differ by at most one: 7,500 players over 192 threads make
    // twelve groups of 40 and the rest of 39.
    groups[static_cast<std::size_t>(p % plan.clientThreads)].push_back({.customId = customIdOf(account(random))});
  }
  std::vector<std::unique_ptr<Crew>> crews;
  for (auto& group : groups) crews.push_back(std::make_unique<Crew>(plan.url, std::move(group), plan.secret));
  std::latch loggedIn(plan.clientThreads);
  Clock::time_point start, end;
  std::mutex timing;
  std::vector<std::thread> threads;
  for (std::size_t c = 0; c < crews.size(); ++c) {
    threads.emplace_back([&, c] {
      crews[c]->logIn();
      loggedIn.arrive_and_wait();
      {
        std::lock_guard lock(timing);
        // The first thread through sets the window for all. The others pass through the lock as
        // well, which lets them read both times afterwards without it.
        if (start == Clock::time_point{}) {
          start = Clock::now();
          end = start + std::chrono::duration_cast<Clock::duration>(Seconds(plan.seconds));
        }
      }
      // A generator must not be shared between threads unguarded; seeding by crew number gives
      // each its own repeatable phases.
      std::mt19937_64 own(c);
      crews[c]->play(start, end, own, plan.only);
    });
  }
  for (auto& thread : threads) thread.join();
  LoadResult result{.seconds = plan.seconds};
  std::vector<double> latencies;
  for (const auto& crew : crews) {
    result.requests += crew->requests();
    result.failures += crew->failures();
    latencies.insert(latencies.end(), crew->latencies().begin(), crew->latencies().end());
  }
  std::sort(latencies.begin(), latencies.end());
  result.p50Ms = percentile(latencies, 0.5);
  result.p99Ms = percentile(latencies, 0.99);
  result.maxMs = latencies.empty() ? 0 : latencies.back();
  return result;
}

}  // namespace backend::bench
