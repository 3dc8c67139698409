#include "backend/schema.h"

#include <soci/soci.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "backend/board_counts.h"

namespace backend {
namespace {

constexpr long long kMigrationLock = 0x5175656c;

// Boards counted per bucket of values, so that a player's place costs the same at the bottom as at the top.
std::vector<std::string> countedBoards() {
  std::vector<std::string> statements{
      "CREATE TABLE board_counts (name VARCHAR(64) NOT NULL, version BIGINT NOT NULL, level INTEGER NOT NULL, "
      "bucket BIGINT NOT NULL, entries BIGINT NOT NULL, PRIMARY KEY (name, version, level, bucket))",
      // A board's next number in the order of arrival, without a walk through the board.
      "CREATE INDEX statistics_arrival ON statistics (name, version, seq)",
  };
  for (std::string& statement : board_counts::recountStatements()) statements.push_back(std::move(statement));
  return statements;
}

// Step n brings a store from version n to version n + 1.
const std::array<std::vector<std::string>, kSchemaVersion> kSteps = {{
    {
        "CREATE TABLE players (id VARCHAR(32) PRIMARY KEY, custom_id_hash VARCHAR(64) NOT NULL UNIQUE, "
        "display_name VARCHAR(200), name_key VARCHAR(200) UNIQUE, avatar_url TEXT NOT NULL, created BIGINT NOT NULL)",
        "CREATE TABLE sessions (token_hash VARCHAR(64) PRIMARY KEY, player_id VARCHAR(32) NOT NULL, "
        "created BIGINT NOT NULL, seq BIGINT NOT NULL)",
        "CREATE INDEX sessions_player ON sessions (player_id, seq)",
        "CREATE TABLE player_data (player_id VARCHAR(32) NOT NULL, name VARCHAR(64) NOT NULL, value TEXT NOT NULL, "
        "public_read INTEGER NOT NULL, PRIMARY KEY (player_id, name))",
        "CREATE TABLE statistics (player_id VARCHAR(32) NOT NULL, name VARCHAR(64) NOT NULL, version BIGINT NOT NULL, "
        "value BIGINT NOT NULL, seq BIGINT NOT NULL, PRIMARY KEY (player_id, name, version))",
        "CREATE INDEX statistics_board ON statistics (name, version, value, seq)",
        "CREATE TABLE currencies (player_id VARCHAR(32) NOT NULL, code VARCHAR(64) NOT NULL, amount BIGINT NOT NULL, "
        "since BIGINT NOT NULL, PRIMARY KEY (player_id, code))",
        "CREATE TABLE tags (player_id VARCHAR(32) NOT NULL, name VARCHAR(1024) NOT NULL, seq BIGINT NOT NULL, "
        "PRIMARY KEY (player_id, name))",
        "CREATE TABLE friends (player_id VARCHAR(32) NOT NULL, friend_id VARCHAR(32) NOT NULL, seq BIGINT NOT NULL, "
        "PRIMARY KEY (player_id, friend_id))",
        "CREATE INDEX friends_friend ON friends (friend_id)",
        // The code stays used when its player's account is deleted; only the link to the player goes.
        "CREATE TABLE redeemed_coupons (code VARCHAR(200) PRIMARY KEY, player_id VARCHAR(32), "
        "redeemed BIGINT NOT NULL)",
    },
    {
        // In the board's own order and holding the player, so that a read of places deep in the board walks the
        // index alone, without sorting.
        "CREATE INDEX statistics_rank ON statistics (name, version, value DESC, seq ASC, player_id)",
        "DROP INDEX statistics_board",
    },
    countedBoards(),
}};

int storedVersion(soci::session& sql) {
  sql << "CREATE TABLE IF NOT EXISTS meta (name VARCHAR(64) PRIMARY KEY, value TEXT NOT NULL)";
  std::string text;
  soci::indicator present = soci::i_null;
  sql << "SELECT value FROM meta WHERE name = 'schema_version'", soci::into(text, present);
  if (present != soci::i_ok) return 0;
  int version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  if (error != std::errc{} || end != text.data() + text.size()) throw soci::soci_error("the schema version is damaged");
  return version;
}

}  // namespace

void migrate(soci::session& sql) {
  soci::transaction transaction(sql);
  if (sql.get_backend_name() == "postgresql") {
    // Servers that start together on one database take turns; the lock ends with the transaction.
    int locked = 0;
    sql << "SELECT 1 FROM (SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")) AS l",
        soci::into(locked);
  }
  const int stored = storedVersion(sql);
  if (stored > kSchemaVersion) {
    throw soci::soci_error("the store was written by a newer build (schema " + std::to_string(stored) + ")");
  }
  if (stored == kSchemaVersion) return;
  for (int step = stored; step < kSchemaVersion; ++step) {
    for (const std::string& statement : kSteps[static_cast<std::size_t>(step)]) sql << statement;
  }
  const std::string version = std::to_string(kSchemaVersion);
  if (stored == 0) {
    sql << "INSERT INTO meta (name, value) VALUES ('schema_version', :v)", soci::use(version);
  } else {
    sql << "UPDATE meta SET value = :v WHERE name = 'schema_version'", soci::use(version);
  }
  transaction.commit();
}

}  // namespace backend
