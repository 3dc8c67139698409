#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/service.h"

namespace backend {

// The fewest characters of a hosted service's developer secret.
constexpr std::size_t kMinHostedSecretBytes = 16;

// The developer secret that a hosted service runs with: `fromEnvironment` (QUELBRINE_SECRET) over the settings'.
// There is no built-in one: without either, or with one too short to guess at, the service does not start.
Outcome<std::string> hostedSecret(const BackendSettings& settings, const char* fromEnvironment);

// Whether `database` names a PostgreSQL database (a postgresql:// or postgres:// URI) rather than a SQLite file.
bool isPostgresAddress(const std::string& database);

// The services of a hosted store, one for each connection: a SQLite file takes one, as its writes take turns
// anyway; a PostgreSQL database takes `connections`.
Outcome<std::vector<std::unique_ptr<Service>>> openHostedStore(const std::string& database,
                                                               const BackendSettings& settings, const Clock& clock,
                                                               int connections);

}  // namespace backend
