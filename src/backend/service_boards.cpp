#include <algorithm>
#include <limits>

#include "backend/board_counts.h"
#include "backend/service.h"
#include "backend/service_sql.h"
#include "backend/text_rules.h"

namespace backend {
namespace {

// Higher values first; of equal values, the one reached first.
constexpr const char* kBoardOrder = " ORDER BY value DESC, seq ASC";

// The places `start` to `start + count` of a board, with each player's name, avatar and tags, in one query.
std::vector<BoardEntry> boardRows(soci::session& sql, const std::string& statistic, long long version, long long start,
                                  long long count, const std::string& tagPrefix) {
  std::vector<BoardEntry> entries;
  std::string playerId, name, avatar, tag;
  long long value = 0;
  soci::indicator named = soci::i_null, pictured = soci::i_null, tagged = soci::i_null;
  soci::statement query =
      (sql.prepare << std::string("SELECT s.player_id, s.value, p.display_name, p.avatar_url, t.name FROM "
                                  "(SELECT player_id, value, seq FROM statistics WHERE name = :n AND version = :v") +
                          kBoardOrder +
                          " LIMIT :c OFFSET :s) s LEFT JOIN players p ON p.id = s.player_id "
                          "LEFT JOIN tags t ON t.player_id = s.player_id ORDER BY s.value DESC, s.seq ASC, t.seq ASC",
       soci::into(playerId), soci::into(value), soci::into(name, named), soci::into(avatar, pictured),
       soci::into(tag, tagged), soci::use(statistic), soci::use(version), soci::use(count), soci::use(start));
  query.execute();
  while (query.fetch()) {
    // A player's tags come on rows of their own, one after the other.
    if (entries.empty() || entries.back().playerId != playerId) {
      entries.push_back({.position = start + static_cast<long long>(entries.size()),
                         .playerId = playerId,
                         .displayName = named == soci::i_ok ? name : "",
                         .avatarUrl = pictured == soci::i_ok ? avatar : "",
                         .value = value});
    }
    if (tagged == soci::i_ok) entries.back().tags.push_back(tagPrefix + tag);
  }
  return entries;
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
  const auto append = [&](long long start, long long most) {
    for (BoardEntry& entry : boardRows(*sql_, name, v, start, most, settings_.tagPrefix())) {
      board.entries.push_back(std::move(entry));
    }
  };
  // The places ahead come from the board's counts; only the places around the player are counted past it, as the
  // whole board's size is not needed.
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
    // The game asks for its own place alone, which needs no walk through the board to it.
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
    append(windowStart(position, count, size), count);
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
  append(start, position - start);
  board.entries.push_back(boardEntry(playerId, position, 0));
  const long long after = count - static_cast<long long>(board.entries.size());
  if (after > 0) {
    const std::size_t first = board.entries.size();
    append(position, after);
    // Behind the player's own entry every place moves down by one.
    for (std::size_t i = first; i < board.entries.size(); ++i) ++board.entries[i].position;
  }
}

}  // namespace backend
