/*
 * Opens the SQL store on SQLite or PostgreSQL and serves the calls on logins, accounts and time.
 * Opening migrates the schema before a Service exists. A login trades a custom id for a random
 * session token; later calls send the token, and playerOf turns it back into a player id through
 * its hash. Database work runs inside sql::guarded, and changes of several statements commit as
 * one transaction, so an early return or a throw leaves the store as it was. Time is the given
 * clock plus clockOffset_, which only an embedded store moves and saves.
 */
#include "backend/service.h"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "backend/board_counts.h"
#include "backend/hosting.h"
#include "backend/schema.h"
#include "backend/secrets.h"
#include "backend/service_sql.h"
#include "backend/text_rules.h"

namespace backend {
namespace {

constexpr std::size_t kMaxCustomIdBytes = 128;
constexpr std::size_t kMinNameLength = 3;
constexpr std::size_t kMaxNameLength = 25;
constexpr std::size_t kPlayerIdBytes = 8;
constexpr std::size_t kSessionBytes = 32;
// 36600 days of 86400 seconds are 3,162,240,000, more than a 32-bit int holds, hence the LL.
constexpr std::int64_t kMaxAwaySeconds = 100LL * 366 * kSecondsPerDay;

std::string upper(std::string text) {
  // toupper is undefined for negative values, so each character goes in as unsigned char.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The exact form randomHex(kSessionBytes) gives: 64 lower-case hex digits.
bool isSessionToken(const std::string& token) {
  return token.size() == kSessionBytes * 2 && token.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Gives nullopt when the name has no row, so that a new store can start from a default, but throws
// when the text is not wholly a number.
std::optional<Ticks> readTicks(soci::session& sql, const std::string& name) {
  std::string text;
  soci::indicator present = soci::i_null;
  sql << "SELECT value FROM meta WHERE name = :n", soci::into(text, present), soci::use(name);
  if (present != soci::i_ok) return std::nullopt;
  Ticks ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // from_chars stops at the first character that does not fit: "12x" parses as 12 without an
  // error, and only the end pointer shows the rest.
  if (error != std::errc{} || end != text.data() + text.size())
    throw soci::soci_error("the store's " + name + " is damaged");
  return ticks;
}

// Deleting first lets one path serve both a new and an existing name. Call it inside a
// transaction, as keepTime and login do, or a failure between the two statements loses the value.
void writeTicks(soci::session& sql, const std::string& name, Ticks ticks) {
  const std::string text = std::to_string(ticks);
  sql << "DELETE FROM meta WHERE name = :n", soci::use(name);
  sql << "INSERT INTO meta (name, value) VALUES (:n, :v)", soci::use(name), soci::use(text);
}

void checkIntegrity(soci::session& sql) {
  std::string verdict;
  sql << "PRAGMA quick_check", soci::into(verdict);
  if (verdict != "ok") throw soci::soci_error("the store is damaged: " + verdict);
}

}  // namespace

// Public so that std::make_unique can call it, while the private Opened keeps others from naming
// its first argument. The clock is held by reference and must outlive the service.
Service::Service(Opened, std::unique_ptr<soci::session> sql, BackendSettings settings, const Clock& clock,
                 Hosting hosting)
    : sql_(std::move(sql)), settings_(std::move(settings)), clock_(clock), hosting_(hosting) {}

Service::~Service() {
  if (hosting_ == Hosting::Hosted) return;
  // An exception that leaves a destructor ends the program, so a failed save is only logged.
  try {
    keepTime();
  } catch (const soci::soci_error& e) {
    spdlog::error("backend: the clock could not be kept: {}", e.get_error_message());
  }
}

// The store's clock never goes back between runs: it goes on from the last time it was kept.
void Service::keepTime() {
  // Offset and last time are committed together, since openSqlite weighs one against the other.
  soci::transaction transaction(*sql_);
  writeTicks(*sql_, "clock_offset", clockOffset_);
  writeTicks(*sql_, "clock_last", now());
  transaction.commit();
}

Outcome<std::unique_ptr<Service>> Service::openSqlite(const std::filesystem::path& file, BackendSettings settings,
                                                      const Clock& clock, Hosting hosting, SqliteCommit commit) {
  return sql::guarded("open", [&]() -> Outcome<std::unique_ptr<Service>> {
    // SQLite counts its memory under one lock that every connection of the process takes: a server's threads
    // would queue on it. Set before the first connection, or refused and left as it is.
    static const int uncounted = sqlite_api::sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)uncounted;
    auto session = std::make_unique<soci::session>(*soci::factory_sqlite3(), "db=\"" + file.string() + "\" timeout=5");
    soci::session& sql = *session;
    // Runs before the journal mode and the migration, so that a damaged file is refused before
    // anything is written to it.
    checkIntegrity(sql);
    // A write is on the disk before it is answered; a reader never waits for the writer.
    std::string mode;
    // SQLite answers with the mode now in force, which may still be the old one, without raising
    // an error; hence the comparison.
    sql << "PRAGMA journal_mode=WAL", soci::into(mode);
    if (mode != "wal") throw soci::soci_error("the store cannot keep a write-ahead log");
    // In WAL mode FULL syncs the log at every commit. NORMAL leaves that to checkpoints, so a
    // commit may be lost on a power cut until the caller flushes.
    sql << (commit == SqliteCommit::Flushed ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // Pages are read through a mapping and kept in a larger cache than the default 2 MB.
    sql << "PRAGMA mmap_size=268435456";
    // A negative size counts KiB: 32768 of them are 32 MiB.
    sql << "PRAGMA cache_size=-32768";
    migrate(sql);
    // Moving the pointer leaves the session where it is, so the reference sql stays valid below.
    auto service = std::make_unique<Service>(Opened{}, std::move(session), std::move(settings), clock, hosting);
    if (hosting == Hosting::Hosted) return service;
    service->clockOffset_ = readTicks(sql, "clock_offset").value_or(0);
    // If the system clock was set back, the offset grows until now() equals the last kept time.
    // With a clock at 500, an offset of 100 and a last time of 900, now() would be 600; the offset
    // becomes 400 and now() 900.
    if (const auto last = readTicks(sql, "clock_last"); last && service->now() < *last) {
      service->clockOffset_ = *last - clock.now();
    }
    return service;
  });
}

Outcome<std::unique_ptr<Service>> Service::openPostgres(const std::string& connection, BackendSettings settings,
                                                        const Clock& clock, Access access) {
  std::string pairs;
  try {
    // The connection text is parsed outside sql::guarded, so that a malformed one is reported as
    // bad input rather than as a database failure.
    pairs = postgresKeyValues(connection);
  } catch (const std::invalid_argument& bad) {
    return fail(ErrorCode::InvalidInput, bad.what());
  }
  return sql::guarded("open", [&]() -> Outcome<std::unique_ptr<Service>> {
    auto session = std::make_unique<soci::session>(*soci::factory_postgresql(), pairs);
    soci::session& sql = *session;
    // migrate runs CREATE TABLE IF NOT EXISTS at every open, and PostgreSQL sends a notice each
    // time the table is already there.
    sql << "SET client_min_messages = error";
    // The schema is brought up to date at the default isolation, under a lock that lets one server do it.
    migrate(sql);
    // Set only after migrate, which creates tables and would fail on a read-only connection. It
    // governs the transactions that follow on this session.
    sql << (access == Access::Write ? "SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL SERIALIZABLE"
                                    : "SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL READ COMMITTED, "
                                      "READ ONLY");
    return std::make_unique<Service>(Opened{}, std::move(session), std::move(settings), clock, Hosting::Hosted);
  });
}

Outcome<Done> Service::ping() {
  return sql::guarded("ping", [&]() -> Outcome<Done> {
    int one = 0;
    *sql_ << "SELECT 1", soci::into(one);
    return Done{};
  });
}

// Hosted services never change the offset from 0, so they give the plain clock.
Ticks Service::now() const { return clock_.now() + clockOffset_; }

// Needs to run inside sql::guarded, as its query can throw. A token of the wrong form is turned
// away before any hashing or query.
Outcome<std::string> Service::playerOf(const Caller& caller) {
  if (!isSessionToken(caller.session)) return fail(ErrorCode::NotLoggedIn, "no session");
  const std::string hash = hashSecret("session", caller.session);
  std::string playerId;
  soci::indicator found = soci::i_null;
  *sql_ << "SELECT player_id FROM sessions WHERE token_hash = :h", soci::into(playerId, found), soci::use(hash);
  if (found != soci::i_ok) return fail(ErrorCode::NotLoggedIn, "the session is not known");
  return playerId;
}

Outcome<std::string> Service::serverCaller(const Caller& caller) {
  // With no secret configured every server call is refused; the empty test comes first so that an
  // empty secret from the caller cannot match.
  if (settings_.developerSecret.empty() || !sameSecret(caller.secret, settings_.developerSecret)) {
    return fail(ErrorCode::NotAllowed, "a server call needs the developer secret");
  }
  return playerOf(caller);
}

// A server call needs both the developer secret and a session, and the session must belong to the
// player named.
Outcome<std::string> Service::serverCallerAs(const Caller& caller, const std::string& playerId) {
  auto me = serverCaller(caller);
  if (me && me.value() != playerId) return fail(ErrorCode::NotAllowed, "a player reaches only their own account");
  return me;
}

bool Service::playerExists(const std::string& playerId) {
  return sql::countRows(*sql_, "players", "id = :p", playerId) > 0;
}

Outcome<Login> Service::login(const std::string& customId) {
  if (customId.empty() || customId.size() > kMaxCustomIdBytes || !isPrintableText(customId)) {
    return fail(ErrorCode::InvalidInput, "a custom id is 1 to 128 bytes of printable text");
  }
  return sql::guarded("login", [&]() -> Outcome<Login> {
    // Only this hash is stored, so a player can be found by custom id but the id cannot be read
    // from the store.
    const std::string idHash = hashSecret("custom id", customId);
    const long long at = now();
    soci::transaction transaction(*sql_);
    sql::readCommitted(*sql_);
    // Declared inside the lambda, so that a repeated run starts with an empty result and created
    // set to false.
    Login login;
    soci::indicator found = soci::i_null;
    *sql_ << "SELECT id FROM players WHERE custom_id_hash = :h", soci::into(login.playerId, found), soci::use(idHash);
    if (found != soci::i_ok) {
      // 8 random bytes become 16 upper-case hex digits.
      login.playerId = upper(randomHex(kPlayerIdBytes));
      login.created = true;
      *sql_ << "INSERT INTO players (id, custom_id_hash, avatar_url, created) VALUES (:id, :h, '', :t)",
          soci::use(login.playerId), soci::use(idHash), soci::use(at);
      // A new account starts with every currency at its starting balance.
      for (const CurrencyRule& rule : settings_.currencies) {
        const long long initial = rule.initial;
        *sql_ << "INSERT INTO currencies (player_id, code, amount, since) VALUES (:p, :c, :a, :t)",
            soci::use(login.playerId), soci::use(rule.code), soci::use(initial), soci::use(at);
      }
    }
    login.session = randomHex(kSessionBytes);
    const std::string tokenHash = hashSecret("session", login.session);
    const long long seq = sql::nextSeq(*sql_, "sessions", "player_id = :p", login.playerId);
    *sql_ << "INSERT INTO sessions (token_hash, player_id, created, seq) VALUES (:h, :p, :t, :s)", soci::use(tokenHash),
        soci::use(login.playerId), soci::use(at), soci::use(seq);
    // Saving the time at login as well means that a run which ends without the destructor still
    // cannot resume before its last login.
    if (hosting_ == Hosting::Embedded) writeTicks(*sql_, "clock_last", at);
    // Keeps the newest sessions up to the limit, the new one included. With a limit of 10 and a
    // new seq of 12, oldest is 2, and sessions 3 to 12 remain.
    const long long oldest = seq - static_cast<long long>(settings_.limits.sessionsPerPlayer);
    *sql_ << "DELETE FROM sessions WHERE player_id = :p AND seq <= :s", soci::use(login.playerId), soci::use(oldest);
    transaction.commit();
    return login;
  });
}

Outcome<Account> Service::account(const Caller& caller) {
  return sql::guarded("account", [&]() -> Outcome<Account> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    Account account{.playerId = me.value()};
    std::string name;
    // display_name is NULL until the player chooses one; the indicator is what lets SOCI read NULL
    // without throwing.
    soci::indicator named = soci::i_null;
    long long created = 0;
    *sql_ << "SELECT display_name, avatar_url, created FROM players WHERE id = :p", soci::into(name, named),
        soci::into(account.avatarUrl), soci::into(created), soci::use(account.playerId);
    if (named == soci::i_ok) account.displayName = name;
    account.created = created;
    return account;
  });
}

Outcome<std::string> Service::setDisplayName(const Caller& caller, const std::string& name) {
  // The limits count code points, not bytes; a text for which codePoints gives no count is
  // refused.
  const auto length = codePoints(name);
  if (!isPrintableText(name) || !length || *length < kMinNameLength || *length > kMaxNameLength) {
    return fail(ErrorCode::InvalidInput, "a display name is 3 to 25 characters without control characters");
  }
  return sql::guarded("setDisplayName", [&]() -> Outcome<std::string> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    // The unique name_key holds the folded name, so names that differ only in case collide, while
    // display_name keeps the player's spelling.
    const std::string key = foldCase(name);
    soci::transaction transaction(*sql_);
    std::string holder, held;
    soci::indicator found = soci::i_null;
    *sql_ << "SELECT id, display_name FROM players WHERE name_key = :k", soci::into(holder, found), soci::into(held),
        soci::use(key);
    // A row held by the caller is no conflict, so players may change the letter case of their own
    // name.
    if (found == soci::i_ok && holder != me.value()) {
      if (held == name) return fail(ErrorCode::NameNotAvailable, "another player has this name");
      return fail(ErrorCode::NameTakenOtherCase, "another player has this name in another letter case");
    }
    *sql_ << "UPDATE players SET display_name = :n, name_key = :k WHERE id = :p", soci::use(name), soci::use(key),
        soci::use(me.value());
    transaction.commit();
    return name;
  });
}

Outcome<Done> Service::setAvatarUrl(const Caller& caller, const std::string& url) {
  // The size is in bytes, unlike the display name's length.
  if (url.size() > settings_.limits.urlBytes || !isPrintableText(url)) {
    return fail(ErrorCode::InvalidInput, "an avatar address is printable text of at most 2048 bytes");
  }
  return sql::guarded("setAvatarUrl", [&]() -> Outcome<Done> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    *sql_ << "UPDATE players SET avatar_url = :u WHERE id = :p", soci::use(url), soci::use(me.value());
    return Done{};
  });
}

void Service::leaveBoards(const std::string& playerId) {
  struct Entry {
    std::string name;
    long long version = 0, value = 0;
  };
  // All entries are collected before the first count changes, so no count is written while the
  // query is still being read.
  std::vector<Entry> entries;
  Entry entry;
  soci::statement query =
      (sql_->prepare << "SELECT name, version, value FROM statistics WHERE player_id = :p", soci::into(entry.name),
       soci::into(entry.version), soci::into(entry.value), soci::use(playerId));
  query.execute();
  while (query.fetch()) entries.push_back(entry);
  // A new value of nullopt marks the entry as gone, so its old value is taken out of the counts
  // with nothing put back.
  for (const Entry& left : entries) board_counts::moved(*sql_, left.name, left.version, left.value, std::nullopt);
}

Outcome<Done> Service::deleteAccount(const Caller& caller, const std::string& playerId) {
  return sql::guarded("deleteAccount", [&]() -> Outcome<Done> {
    const auto me = serverCallerAs(caller, playerId);
    if (!me) return me.error();
    const std::string& id = me.value();
    soci::transaction transaction(*sql_);
    // Has to come before the deletes: it reads the statistics rows to learn which counts to lower.
    leaveBoards(id);
    // A table name cannot be a bound parameter, so it is joined in from this fixed list. The
    // sessions go too, which ends the caller's own login.
    for (const char* table : {"player_data", "statistics", "currencies", "tags", "sessions"}) {
      *sql_ << std::string("DELETE FROM ") + table + " WHERE player_id = :p", soci::use(id);
    }
    *sql_ << "DELETE FROM friends WHERE player_id = :p OR friend_id = :f", soci::use(id), soci::use(id);
    *sql_ << "UPDATE redeemed_coupons SET player_id = NULL WHERE player_id = :p", soci::use(id);
    *sql_ << "DELETE FROM players WHERE id = :p", soci::use(id);
    transaction.commit();
    return Done{};
  });
}

Outcome<Ticks> Service::serverTime(const Caller& caller) {
  return sql::guarded("serverTime", [&]() -> Outcome<Ticks> {
    // The time itself needs no query, but it is given only to a known session.
    const auto me = playerOf(caller);
    if (!me) return me.error();
    return now();
  });
}

Outcome<Done> Service::moveClockForward(std::int64_t seconds) {
  if (hosting_ == Hosting::Hosted) return fail(ErrorCode::NotAllowed, "a hosted service keeps the real time");
  // Comparing with what remains of the allowance avoids adding first, which could overflow. With
  // 1000 seconds already used, at most kMaxAwaySeconds - 1000 are accepted.
  if (seconds < 0 || seconds > kMaxAwaySeconds - clockOffset_ / kTicksPerSecond) {
    return fail(ErrorCode::InvalidInput, "the clock moves at most 100 years ahead in all");
  }
  // keepTime saves the member, so the offset has to change before the save and is put back if the
  // save fails, keeping memory and store in step.
  const Ticks before = clockOffset_;
  clockOffset_ += seconds * kTicksPerSecond;
  auto moved = sql::guarded("moveClockForward", [&]() -> Outcome<Done> {
    keepTime();
    return Done{};
  });
  if (!moved) clockOffset_ = before;
  return moved;
}

}  // namespace backend
