#pragma once

// Shared by the service's own sources only: SOCI stays out of the headers that the game includes.

#include <soci/soci.h>
#include <spdlog/spdlog.h>

#include <string>

#include "backend/outcome.h"

namespace backend::sql {

// Runs one operation; a failure of the store (full disk, damaged file) rolls its transaction back and is answered
// as such. The message names the operation only: the statement's values may hold what must not be logged.
template <class F>
auto guarded(const char* operation, F&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const soci::soci_error& e) {
    spdlog::error("backend: {} failed in the store: {}", operation, e.get_error_message());
    return fail(ErrorCode::StorageFailed, "the store failed");
  }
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
