#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "battle/wave_rules.h"
#include "core/records.h"

namespace quelbrine {

// At most this many friends fight beside the player.
inline constexpr std::size_t kMaxRaidFriends = 5;
// The raid's clock: 30 one-second steps, the first 3 s after the scene starts.
inline constexpr std::int32_t kRaidTimeout = 30;
inline constexpr double kRaidTimerDelay = 3;
// Levels beyond the table's last day meet its last boss.
inline constexpr std::int64_t kLastBossDay = 22;

// The row of the boss table that a raid level fights.
struct BossRow {
  std::int32_t enemy = 0;
  EnemyExcel stats;
  std::int32_t reward = 0;
};
struct NoBossRow {};     // the table holds no row for the level
struct BadBossTable {};  // the table cannot be read: "Error : boss.xml"
using BossLookup = std::variant<BossRow, NoBossRow, BadBossTable>;

// Reads "XmlData/boss" up to the row of `level`: its own day, or day 22 for a level of 23 or more.
BossLookup findBossRow(std::string_view xml, std::int64_t level);

// The boss's size and head point: 1.2 up to enemy 113, 1.0 from 114 on.
double bossSize(std::int32_t enemy);
std::int32_t bossHead(std::int32_t height, std::int32_t enemy);

// A raid or duel hero's bounds stand this far inside the lane's edges.
inline constexpr double kHeroBoundInset = 32;

// The n-th raid hero (the player's own is 0) starts this far left: 80 apart from -300 on, closer together on a
// lane too narrow for six heroes so spaced, so that every one starts inside the lane's bounds.
double raidStartX(std::size_t built, double mapSizeX);

// Where the n-th raid hero stands in the formation that keeps every figure and name in view. Heroes of one kind
// would all stop at the edge of one reach: half of the friends fight from the boss's far side, each takes its own
// place inside its reach and its own row, and each name its own height.
struct RaidPlace {
  int column = 0;       // 0 at the edge of its reach, higher ones nearer the boss
  int side = 0;         // 0 the side it comes from, 1 past the boss, on its right
  double lift = 0;      // above the ground line: a row further back
  int drawOrder = 0;    // 0: the family's rule; a row further back draws behind the one in front
  double nameRise = 0;  // the name label's height above the family's place for it
};
RaidPlace raidPlace(std::size_t built);

enum class RaidResult { timedOut, won, lost };
// The time-out is read first, then the boss: a boss dead before the last hero's fall is a win.
RaidResult raidResult(bool timedOut, bool bossDead);

// The win text names the row's reward wherever its source names 5.
std::string rewardText(std::string_view translated, std::int32_t reward);

// A win at the highest level open or beyond opens the next; true when the record changed.
bool raiseMaxBoss(UserData& user, std::int64_t level);

// A display name of two letters is stored with a trailing "."; it is shown without it.
std::string shownName(std::string_view displayName);

// The friends' records loading before the raid begins, and the watchdog that gives up on them. Once the
// watchdog has given up (its alert refunds the ticket), a reply that comes late neither builds a hero nor
// begins the raid: the player gets the refund or the raid, never both.
class RaidLoading {
 public:
  static constexpr std::int32_t kWatchdogSteps = 8;

  explicit RaidLoading(std::size_t friends);

  std::size_t expected() const { return expected_; }
  bool begun() const { return begun_; }

  // Whether a friend's reply may still build its hero.
  bool acceptsReplies() const { return !begun_ && !gaveUp_; }
  // Counts an accepted reply; true when it completes the party and the raid begins now.
  bool replyArrived();
  // Begins the raid (the no-friends path); false when it has begun already or the watchdog gave up.
  bool begin();

  enum class Step { waiting, stop, giveUp };
  // One second of the watchdog: stop once the raid has begun, give up at the last step.
  Step watchdogStep();

 private:
  std::size_t expected_ = 0, arrived_ = 0;
  std::int32_t count_ = kWatchdogSteps;
  bool begun_ = false, gaveUp_ = false;
};

}  // namespace quelbrine
