#pragma once

// Shared by the service's own sources only: SOCI stays out of the headers that the game includes.

#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <string>
#include <thread>

#include "backend/outcome.h"

namespace backend::sql {

constexpr int kConflictTries = 30;

// A transaction that lost to a concurrent one and was rolled back whole, so that running it again is safe: a
// serialisation failure or deadlock on PostgreSQL (or the unique key that a concurrent one took first), a busy
// database on SQLite.
inline bool lostToAnother(const soci::soci_error& e) {
  if (const auto* pg = dynamic_cast<const soci::postgresql_soci_error*>(&e)) {
    const std::string state = pg->sqlstate();
    return state == "40001" || state == "40P01" || state == "23505";
  }
  // A commit that fails comes as a plain error, without its state: PostgreSQL's words for the two are matched.
  const std::string& what = e.get_error_message();
  if (what.find("could not serialize access") != std::string::npos) return true;
  if (what.find("deadlock detected") != std::string::npos) return true;
  if (const auto* lite = dynamic_cast<const soci::sqlite3_soci_error*>(&e)) {
    constexpr int kBusy = 5, kLocked = 6;  // primary result codes, without their extended bits
    const int primary = lite->result() & 0xff;
    return primary == kBusy || primary == kLocked;
  }
  return false;
}

// Runs one operation; a failure of the store (full disk, damaged file) rolls its transaction back and is answered
// as such, and one that lost to a concurrent transaction runs again. The message names the operation only: the
// statement's values may hold what must not be logged.
template <class F>
auto guarded(const char* operation, F&& body) -> decltype(body()) {
  for (int attempt = 1;; ++attempt) {
    try {
      return body();
    } catch (const soci::soci_error& e) {
      if (attempt < kConflictTries && lostToAnother(e)) {
        std::this_thread::sleep_for(std::chrono::microseconds(100 * attempt));
        continue;
      }
      spdlog::error("backend: {} failed in the store: {}", operation, e.get_error_message());
      return fail(ErrorCode::StorageFailed, "the store failed");
    }
  }
}

// Lets the transaction just begun on PostgreSQL read what others committed since, where the operation keeps its
// rules by unique keys alone: serialisable, concurrent logins would keep failing each other over the pages of one
// index. SQLite runs one writer at a time and needs nothing.
inline void readCommitted(soci::session& sql) {
  if (sql.get_backend_name() == "postgresql") sql << "SET TRANSACTION ISOLATION LEVEL READ COMMITTED";
}

// The next number of a sequence that orders the rows of `table` matching `where` (with `:p` bound to `key`).
inline long long nextSeq(soci::session& sql, const std::string& table, const std::string& where,
                         const std::string& key) {
  long long last = 0;
  soci::indicator present = soci::i_null;
  sql << "SELECT MAX(seq) FROM " + table + " WHERE " + where, soci::into(last, present), soci::use(key, "p");
  return present == soci::i_ok ? last + 1 : 1;
}

inline long long countRows(soci::session& sql, const std::string& table, const std::string& where,
                           const std::string& key) {
  long long count = 0;
  sql << "SELECT COUNT(*) FROM " + table + " WHERE " + where, soci::into(count), soci::use(key, "p");
  return count;
}

}  // namespace backend::sql
