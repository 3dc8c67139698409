#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "backend/board_counts.h"
#include "backend/service.h"
#include "backend/service_sql.h"
#include "backend/text_rules.h"

namespace backend {
namespace {

// Higher values first; of equal values, the one reached first.
constexpr const char* kBoardOrder = " ORDER BY value DESC, seq ASC";

// A board's rows as one query hands them over: an entry with its name and avatar, then one row for each tag.
struct BoardRow {
  std::string playerId, name, avatar, tag;
  long long value = 0;
  soci::indicator named = soci::i_null, pictured = soci::i_null, tagged = soci::i_null;
};

// The players' entries from the rows of `query`, the first at place `first`; a player's tags come on rows of their
// own, one after the other.
std::vector<BoardEntry> collect(soci::statement& query, BoardRow& row, long long first, const std::string& tagPrefix) {
  std::vector<BoardEntry> entries;
  query.execute();
  while (query.fetch()) {
    if (entries.empty() || entries.back().playerId != row.playerId) {
      entries.push_back({.position = first + static_cast<long long>(entries.size()),
                         .playerId = row.playerId,
                         .displayName = row.named == soci::i_ok ? row.name : "",
                         .avatarUrl = row.pictured == soci::i_ok ? row.avatar : "",
                         .value = row.value});
    }
    if (row.tagged == soci::i_ok) entries.back().tags.push_back(tagPrefix + row.tag);
  }
  return entries;
}

// The entries that `chosen` picks (player, value and seq of some statistics rows), in the board's order, with each
// player's name, avatar and tags, in one query.
std::string withNamesAndTags(const std::string& chosen) {
  return "SELECT s.player_id, s.value, p.display_name, p.avatar_url, t.name FROM (" + chosen +
         ") s LEFT JOIN players p ON p.id = s.player_id LEFT JOIN tags t ON t.player_id = s.player_id "
         "ORDER BY s.value DESC, s.seq ASC, t.seq ASC";
}

// The places `start` to `start + count` of a board.
std::vector<BoardEntry> boardRows(soci::session& sql, const std::string& statistic, long long version, long long start,
                                  long long count, const std::string& tagPrefix) {
  BoardRow row;
  soci::statement query =
      (sql.prepare << withNamesAndTags(std::string("SELECT player_id, value, seq FROM statistics WHERE name = :n AND "
                                                   "version = :v") +
                                       kBoardOrder + " LIMIT :c OFFSET :s"),
       soci::into(row.playerId), soci::into(row.value), soci::into(row.name, row.named),
       soci::into(row.avatar, row.pictured), soci::into(row.tag, row.tagged), soci::use(statistic), soci::use(version),
       soci::use(count), soci::use(start));
  return collect(query, row, start, tagPrefix);
}

// Where a run of places next to a place on the board lies: just ahead of it, or from it on; among the entries
// tied at its value (ahead of, or from, its seq), or among those above or below its value.
enum class Side { Ahead, From };

// Up to `most` entries of that run, found from the place itself in the board's index, so that a window deep in the
// board costs no walk from its top. `first` is the place of the run's first entry.
std::vector<BoardEntry> nextTo(soci::session& sql, const std::string& statistic, long long version, Side side,
                               long long value, std::optional<long long> seq, long long most, long long first,
                               const std::string& tagPrefix) {
  if (most <= 0) return {};
  const bool ahead = side == Side::Ahead;
  const std::string order = ahead ? " ORDER BY value ASC, seq DESC" : kBoardOrder;
  const std::string where =
      seq ? (ahead ? "value = :x AND seq < :q" : "value = :x AND seq >= :q") : (ahead ? "value > :x" : "value < :x");
  const std::string chosen = "SELECT player_id, value, seq FROM statistics WHERE name = :n AND version = :v AND " +
                             where + order + " LIMIT :c";
  BoardRow row;
  long long after = seq.value_or(0);
  soci::statement query =
      seq ? (sql.prepare << withNamesAndTags(chosen), soci::into(row.playerId), soci::into(row.value),
             soci::into(row.name, row.named), soci::into(row.avatar, row.pictured), soci::into(row.tag, row.tagged),
             soci::use(statistic), soci::use(version), soci::use(value), soci::use(after), soci::use(most))
          : (sql.prepare << withNamesAndTags(chosen), soci::into(row.playerId), soci::into(row.value),
             soci::into(row.name, row.named), soci::into(row.avatar, row.pictured), soci::into(row.tag, row.tagged),
             soci::use(statistic), soci::use(version), soci::use(value), soci::use(most));
  return collect(query, row, first, tagPrefix);
}

// The window of `count` places around `position` on a board of `size` places.
long long windowStart(long long position, long long count, long long size) {
  const long long start = std::min(position - (count - 1) / 2, size - count);
  return std::max(start, 0LL);
}

}  // namespace

Outcome<std::int64_t> Service::boardVersion(const std::string& statistic,
                                            const std::optional<std::int64_t>& asked) const {
  const VersionedStatistic* versioning = settings_.versioning(statistic);
  std::int64_t current = 0;
  if (versioning) {
    const Ticks elapsed = std::max<Ticks>(now() - versioning->start, 0);
    current = 1 + elapsed / (versioning->periodSeconds * kTicksPerSecond);
  }
  if (!asked) return current;
  // The version before the current one stays readable, so that a season's result can be looked up after it ends.
  const bool readable = *asked == current || (versioning && *asked == current - 1 && *asked >= 1);
  if (!readable) return fail(ErrorCode::InvalidInput, "no such version of " + statistic);
  return *asked;
}

Outcome<Done> Service::updateStatistics(const Caller& caller, const std::vector<StatisticUpdate>& updates) {
  if (updates.empty() || updates.size() > settings_.limits.statisticsPerUpdate) {
    return fail(ErrorCode::InvalidInput, "an update holds 1 to 10 statistics");
  }
  if (!std::ranges::all_of(updates, [](const StatisticUpdate& u) { return isKeyName(u.name); })) {
    return fail(ErrorCode::InvalidInput, "bad statistic name");
  }
  return sql::guarded("updateStatistics", [&]() -> Outcome<Done> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    soci::transaction transaction(*sql_);
    for (const StatisticUpdate& update : updates) {
      const long long version = boardVersion(update.name, std::nullopt).value();
      const long long value = update.value;
      long long stored = 0;
      soci::indicator found = soci::i_null;
      *sql_ << "SELECT value FROM statistics WHERE player_id = :p AND name = :n AND version = :v",
          soci::into(stored, found), soci::use(me.value()), soci::use(update.name), soci::use(version);
      // Posting the same value again keeps the player's place among equal values.
      if (found == soci::i_ok && stored == value) continue;
      long long last = 0;
      soci::indicator any = soci::i_null;
      *sql_ << "SELECT MAX(seq) FROM statistics WHERE name = :n AND version = :v", soci::into(last, any),
          soci::use(update.name), soci::use(version);
      const long long seq = any == soci::i_ok ? last + 1 : 1;
      *sql_ << "INSERT INTO statistics (player_id, name, version, value, seq) VALUES (:p, :n, :v, :x, :s) "
               "ON CONFLICT (player_id, name, version) DO UPDATE SET value = excluded.value, seq = excluded.seq",
          soci::use(me.value()), soci::use(update.name), soci::use(version), soci::use(value), soci::use(seq);
      board_counts::moved(*sql_, update.name, version, found == soci::i_ok ? std::optional(stored) : std::nullopt,
                          value);
      if (version > 1) {
        const long long oldest = version - 1;
        for (const char* table : {"statistics", "board_counts"}) {
          *sql_ << std::string("DELETE FROM ") + table + " WHERE name = :n AND version < :v", soci::use(update.name),
              soci::use(oldest);
        }
      }
    }
    long long kept = 0;
    *sql_ << "SELECT COUNT(DISTINCT name) FROM statistics WHERE player_id = :p", soci::into(kept),
        soci::use(me.value());
    if (kept > static_cast<long long>(settings_.limits.statisticsPerPlayer)) {
      return fail(ErrorCode::LimitReached,
                  "a player keeps at most " + std::to_string(settings_.limits.statisticsPerPlayer) + " statistics");
    }
    transaction.commit();
    return Done{};
  });
}

BoardEntry Service::boardEntry(const std::string& playerId, std::int64_t position, std::int64_t value) {
  BoardEntry entry{.position = position, .playerId = playerId, .value = value};
  soci::indicator named = soci::i_null;
  *sql_ << "SELECT display_name, avatar_url FROM players WHERE id = :p", soci::into(entry.displayName, named),
      soci::into(entry.avatarUrl), soci::use(playerId);
  if (named != soci::i_ok) entry.displayName.clear();
  std::string tag;
  soci::statement tags = (sql_->prepare << "SELECT name FROM tags WHERE player_id = :p ORDER BY seq", soci::into(tag),
                          soci::use(playerId));
  tags.execute();
  while (tags.fetch()) entry.tags.push_back(settings_.tagPrefix() + tag);
  return entry;
}

Outcome<Board> Service::readBoard(const Caller& caller, const BoardQuery& query) {
  return readAnyBoard("readBoard", caller, query, false);
}

Outcome<Board> Service::readBoardAroundPlayer(const Caller& caller, const BoardQuery& query) {
  return readAnyBoard("readBoardAroundPlayer", caller, query, true);
}

Outcome<Board> Service::readAnyBoard(const char* operation, const Caller& caller, const BoardQuery& query,
                                     bool aroundPlayer) {
  if (!isKeyName(query.statistic) || query.count < 1 || query.count > settings_.limits.boardEntries ||
      query.start < 0 || query.start > std::numeric_limits<int>::max()) {
    return fail(ErrorCode::InvalidInput, "a board read names a statistic and asks for 1 to 100 places");
  }
  return sql::guarded(operation, [&]() -> Outcome<Board> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    const auto version = boardVersion(query.statistic, query.version);
    if (!version) return version.error();
    Board board{.statistic = query.statistic, .version = version.value()};
    if (aroundPlayer) {
      fillAroundPlayer(board, me.value(), query.count);
    } else {
      board.entries = boardRows(*sql_, board.statistic, board.version, query.start, query.count, settings_.tagPrefix());
    }
    return board;
  });
}

void Service::fillAroundPlayer(Board& board, const std::string& playerId, std::int64_t count) {
  const std::string& name = board.statistic;
  const long long v = board.version;
  const std::string& prefix = settings_.tagPrefix();
  const auto add = [&board](std::vector<BoardEntry> entries) {
    for (BoardEntry& entry : entries) board.entries.push_back(std::move(entry));
  };
  // The places ahead come from the board's counts and the window is read from the player's own place on: neither
  // walks the board down to the player. Past the player only as many places as the window needs are counted.
  long long value = 0, seq = 0, position = 0, ahead = 0, behind = 0, tiedBehind = 0;
  soci::indicator posted = soci::i_null;
  *sql_ << "SELECT value, seq FROM statistics WHERE player_id = :p AND name = :n AND version = :v",
      soci::into(value, posted), soci::into(seq), soci::use(playerId), soci::use(name), soci::use(v);
  const long long limit = count;
  if (posted == soci::i_ok) {
    position = board_counts::above(*sql_, name, v, value);
    *sql_ << "SELECT COUNT(*) FROM statistics WHERE name = :n AND version = :v AND value = :x AND seq < :s",
        soci::into(ahead), soci::use(name), soci::use(v), soci::use(value), soci::use(seq);
    position += ahead;
    // The game asks for its own place alone, which needs nothing around it.
    if (count == 1) {
      board.entries.push_back(boardEntry(playerId, position, value));
      return;
    }
    *sql_ << "SELECT COUNT(*) FROM (SELECT 1 FROM statistics WHERE name = :n AND version = :v AND value = :x AND "
             "seq > :s LIMIT :c) AS tied",
        soci::into(tiedBehind), soci::use(name), soci::use(v), soci::use(value), soci::use(seq), soci::use(limit);
    *sql_ << "SELECT COUNT(*) FROM (SELECT 1 FROM statistics WHERE name = :n AND version = :v AND value < :x "
             "LIMIT :c) AS below",
        soci::into(behind), soci::use(name), soci::use(v), soci::use(value), soci::use(limit);
    const long long size = position + 1 + std::min(behind + tiedBehind, limit);
    const long long start = windowStart(position, count, size);
    // Those ahead in the window: first the ones tied with the player, nearest first, then the ones above.
    const long long before = position - start;
    const long long tiedAhead = std::min(before, ahead);
    add(nextTo(*sql_, name, v, Side::Ahead, value, std::nullopt, before - tiedAhead, start, prefix));
    add(nextTo(*sql_, name, v, Side::Ahead, value, seq, tiedAhead, position - tiedAhead, prefix));
    const long long from = count - before;
    add(nextTo(*sql_, name, v, Side::From, value, seq, from, position, prefix));
    const long long fromTied = static_cast<long long>(board.entries.size()) - before;
    add(nextTo(*sql_, name, v, Side::From, value, std::nullopt, from - fromTied, position + fromTied, prefix));
    return;
  }
  // A player who has posted nothing is answered as if they had just posted 0: after everyone at 0 or above.
  // Without that entry nobody's first score could be built on the value read.
  position = board_counts::above(*sql_, name, v, -1);
  *sql_ << "SELECT COUNT(*) FROM (SELECT 1 FROM statistics WHERE name = :n AND version = :v AND value < 0 "
           "LIMIT :c) AS below",
      soci::into(behind), soci::use(name), soci::use(v), soci::use(limit);
  const long long size = position + std::min(behind, limit);
  const long long start = windowStart(position, count, size + 1);
  add(nextTo(*sql_, name, v, Side::Ahead, -1, std::nullopt, position - start, start, prefix));
  board.entries.push_back(boardEntry(playerId, position, 0));
  // Behind the player's own entry every place moves down by one.
  const long long after = count - static_cast<long long>(board.entries.size());
  add(nextTo(*sql_, name, v, Side::From, 0, std::nullopt, after, position + 1, prefix));
}

}  // namespace backend
