#pragma once

#include <cstdint>
#include <string>

namespace backend::bench {

struct LoadPlan {
  std::string url;
  std::string secret;
  std::int64_t accounts = 0;  // seeded accounts, of which the players are drawn
  int players = 7'500;        // online at once
  int clientThreads = 192;
  double seconds = 30;
  std::string only;      // "save", "chat", "rank" or "login": that part of the mix alone
  bool farDown = false;  // the players are drawn from the bottom of the "stage" board, where its counts are longest
};

struct LoadResult {
  std::int64_t requests = 0;
  std::int64_t failures = 0;  // answered with an error or not at all
  double seconds = 0;
  double p50Ms = 0, p99Ms = 0, maxMs = 0;
  double perSecond() const { return static_cast<double>(requests) / seconds; }
};

// Plays the game's own traffic against the service at `url` for `seconds` after every player has logged in: per
// player a server-time poll, a token read and a 4 KB save every 16 s, the mini chat every 5 s, the own rank every
// 60 s and a new login every 10 minutes, each player at its own phase. A call's latency counts from when it was
// due, so a client that falls behind shows as latency rather than as fewer calls.
LoadResult runLoad(const LoadPlan& plan);

}  // namespace backend::bench
