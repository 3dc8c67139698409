#include "seed.h"

#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <vector>

#include "backend/board_counts.h"
#include "backend/clock.h"
#include "backend/hosting.h"
#include "backend/secrets.h"

namespace backend::bench {
namespace {

constexpr std::int64_t kBatch = 10'000;
constexpr int kChatPosters = 40;
constexpr std::int64_t kBestScore = 100'000;

std::string playerIdOf(std::int64_t index) {
  char id[17];
  std::snprintf(id, sizeof id, "%016llX", static_cast<unsigned long long>(index));
  return id;
}

std::unique_ptr<soci::session> open(const std::string& database) {
  if (isPostgresAddress(database)) {
    return std::make_unique<soci::session>(*soci::factory_postgresql(), postgresKeyValues(database));
  }
  return std::make_unique<soci::session>(*soci::factory_sqlite3(), "db=\"" + database + "\"");
}

}  // namespace

std::string customIdOf(std::int64_t index) { return "bench-" + std::to_string(index); }

long long scoreOf(std::int64_t index, std::int64_t accounts) {
  // Widened: the product of two counts of a million passes 2^31 but not 2^63.
  return kBestScore * (accounts - 1 - index) / accounts;
}

void seed(const std::string& database, std::int64_t accounts, bool currencies) {
  auto session = open(database);
  soci::session& sql = *session;
  soci::transaction transaction(sql);
  const long long created = SystemClock().now();
  for (std::int64_t first = 0; first < accounts; first += kBatch) {
    std::vector<std::string> ids, hashes, names, keys;
    std::vector<long long> values, seqs;
    for (std::int64_t i = first; i < std::min(first + kBatch, accounts); ++i) {
      ids.push_back(playerIdOf(i));
      hashes.push_back(hashSecret("custom id", customIdOf(i)));
      names.push_back("Sailor" + std::to_string(i));
      keys.push_back("sailor" + std::to_string(i));
      values.push_back(scoreOf(i, accounts));
      seqs.push_back(i + 1);
    }
    // Bulk bindings are read when the statement runs, at the end of the expression: none may be a temporary.
    const std::vector<long long> times(ids.size(), created);
    sql << "INSERT INTO players (id, custom_id_hash, display_name, name_key, avatar_url, created) "
           "VALUES (:i, :h, :n, :k, '', :c)",
        soci::use(ids), soci::use(hashes), soci::use(names), soci::use(keys), soci::use(times);
    sql << "INSERT INTO statistics (player_id, name, version, value, seq) VALUES (:i, 'stage', 0, :v, :s)",
        soci::use(ids), soci::use(values), soci::use(seqs);
    if (!currencies) continue;
    for (const auto& [code, amount] : {std::pair{"RB", 300LL}, {"PV", 10LL}, {"BO", 3LL}, {"CI", 1LL}}) {
      const std::vector<std::string> codes(ids.size(), code);
      const std::vector<long long> amounts(ids.size(), amount);
      sql << "INSERT INTO currencies (player_id, code, amount, since) VALUES (:i, :c, :a, :t)", soci::use(ids),
          soci::use(codes), soci::use(amounts), soci::use(times);
    }
  }
  // The chat board: the last posters on top, each with a few lines as tags.
  for (int poster = 0; poster < std::min<std::int64_t>(kChatPosters, accounts); ++poster) {
    const std::string id = playerIdOf(poster);
    const long long value = poster, seq = accounts + poster + 1;
    sql << "INSERT INTO statistics (player_id, name, version, value, seq) VALUES (:i, 'Chat_ko', 0, :v, :s)",
        soci::use(id), soci::use(value), soci::use(seq);
    for (int line = 0; line < 3; ++line) {
      const std::string tag = std::to_string(created + line) + "\u25C7ahoy from the wreck " + std::to_string(line);
      const long long order = line + 1;
      sql << "INSERT INTO tags (player_id, name, seq) VALUES (:i, :n, :s)", soci::use(id), soci::use(tag),
          soci::use(order);
    }
  }
  // Written past the service, the boards are counted as a new schema counts them.
  for (const std::string& statement : board_counts::recountStatements()) sql << statement;
  transaction.commit();
  // As the database's own upkeep would soon: counts over the board's index then need not visit the table.
  if (isPostgresAddress(database)) sql << "VACUUM ANALYZE";
}

}  // namespace backend::bench
