#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/service_pool.h"

namespace backend {

// The fewest characters of a hosted service's developer secret.
constexpr std::size_t kMinHostedSecretBytes = 16;

// The developer secret that a hosted service runs with: `fromEnvironment` (QUELBRINE_SECRET) over the settings'.
// There is no built-in one: without either, or with one too short to guess at, the service does not start.
Outcome<std::string> hostedSecret(const BackendSettings& settings, const char* fromEnvironment);

// Whether `database` names a PostgreSQL database (a postgresql:// or postgres:// URI) rather than a SQLite file.
bool isPostgresAddress(const std::string& database);

// A libpq connection string or URI as the "key='value'" pairs that SOCI takes (it misreads a URI). Throws
// std::invalid_argument when libpq cannot read it.
std::string postgresKeyValues(const std::string& connection);

// The services of a hosted store, on `connections` connections: on PostgreSQL half of them write side by side and
// half read; on a SQLite file they all read and one more writes, as SQLite's writes take turns anyway.
Outcome<std::unique_ptr<ServicePool>> openHostedStore(const std::string& database, const BackendSettings& settings,
                                                      const Clock& clock, int connections);

}  // namespace backend
