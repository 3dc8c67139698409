#include "backend/board_counts.h"

#include <soci/soci.h>

#include <limits>

namespace backend::board_counts {
namespace {

constexpr int kLevels = 8;
constexpr int kDigitBits = 8;
constexpr long long kDigits = 1LL << kDigitBits;

// The bucket of `value` at `level` (1, the widest, to kLevels, one value each). The shift is arithmetic, as it is
// in both stores' SQL, so that buckets keep the values' order below 0 too.
int shiftOf(int level) { return (kLevels - level) * kDigitBits; }
long long bucketOf(int level, long long value) { return value >> shiftOf(level); }

}  // namespace

std::vector<std::string> recountStatements() {
  std::vector<std::string> statements{"DELETE FROM board_counts"};
  for (int level = 1; level <= kLevels; ++level) {
    const std::string bucket = "value >> " + std::to_string(shiftOf(level));
    statements.push_back("INSERT INTO board_counts (name, version, level, bucket, entries) SELECT name, version, " +
                         std::to_string(level) + ", " + bucket + ", COUNT(*) FROM statistics GROUP BY name, version, " +
                         bucket);
  }
  return statements;
}

void moved(soci::session& sql, const std::string& name, long long version, std::optional<long long> from,
           std::optional<long long> to) {
  for (int level = 1; level <= kLevels; ++level) {
    const std::optional<long long> was = from ? std::optional(bucketOf(level, *from)) : std::nullopt;
    const std::optional<long long> now = to ? std::optional(bucketOf(level, *to)) : std::nullopt;
    if (was == now) continue;
    if (was) {
      sql << "UPDATE board_counts SET entries = entries - 1 WHERE name = :n AND version = :v AND level = :l AND "
             "bucket = :b",
          soci::use(name), soci::use(version), soci::use(level), soci::use(*was);
      // An empty bucket goes, or a board whose values keep rising (the chat's) would keep one for every value.
      sql << "DELETE FROM board_counts WHERE name = :n AND version = :v AND level = :l AND bucket = :b AND "
             "entries <= 0",
          soci::use(name), soci::use(version), soci::use(level), soci::use(*was);
    }
    if (now) {
      sql << "INSERT INTO board_counts (name, version, level, bucket, entries) VALUES (:n, :v, :l, :b, 1) "
             "ON CONFLICT (name, version, level, bucket) DO UPDATE SET entries = board_counts.entries + 1",
          soci::use(name), soci::use(version), soci::use(level), soci::use(*now);
    }
  }
}

long long above(soci::session& sql, const std::string& name, long long version, long long value) {
  long long total = 0, sum = 0, lower = 0, upper = 0;
  int level = 0;
  soci::statement siblings =
      (sql.prepare << "SELECT CAST(COALESCE(SUM(entries), 0) AS BIGINT) FROM board_counts WHERE name = :n AND "
                      "version = :v AND level = :l AND bucket > :b AND bucket <= :u",
       soci::into(sum), soci::use(name), soci::use(version), soci::use(level), soci::use(lower), soci::use(upper));
  for (level = 1; level <= kLevels; ++level) {
    // The buckets after the value's own within the same bucket one level wider: each entry above the value is
    // counted at the first level where its bucket differs.
    lower = bucketOf(level, value);
    upper = level == 1 ? std::numeric_limits<long long>::max() : bucketOf(level - 1, value) * kDigits + (kDigits - 1);
    siblings.execute(true);
    total += sum;
  }
  return total;
}

}  // namespace backend::board_counts
