#pragma once

#include <cstdint>
#include <string>

namespace backend::bench {

// The custom id under which seeded account `index` logs in.
std::string customIdOf(std::int64_t index);

// The "stage" score of seeded account `index` of `accounts`: account 0 leads the board and the last one trails it.
long long scoreOf(std::int64_t index, std::int64_t accounts);

// Fills an empty store (a SQLite file or a postgresql:// URI, whose schema the service has made) with `accounts`
// named accounts holding a "stage" score each, and a chat board with lines; with `currencies` also their balances.
// Written straight into the tables in one transaction: going through the service would take an hour.
void seed(const std::string& database, std::int64_t accounts, bool currencies);

}  // namespace backend::bench
