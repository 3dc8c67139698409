/*
 * Prepares the backend for hosting: it settles the developer secret and opens a store as a pool of
 * writing and reading services. The form of the address chooses the database, and anything without
 * a PostgreSQL scheme is taken as a SQLite file. Failures come back as outcomes, except that an
 * unreadable connection string throws.
 */
#include "backend/hosting.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace backend {

Outcome<std::string> hostedSecret(const BackendSettings& settings, const char* fromEnvironment) {
  // The environment wins over the settings, even with a secret that is then refused as too short;
  // an empty variable counts as unset.
  const std::string secret = fromEnvironment && *fromEnvironment ? fromEnvironment : settings.developerSecret;
  if (secret.empty()) {
    return fail(ErrorCode::InvalidInput,
                "no developer secret: set developerSecret in the settings file or QUELBRINE_SECRET in the environment");
  }
  if (secret.size() < kMinHostedSecretBytes) {
    return fail(ErrorCode::InvalidInput,
                "the developer secret is shorter than " + std::to_string(kMinHostedSecretBytes) + " characters");
  }
  return secret;
}

std::string postgresKeyValues(const std::string& connection) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
  if (!options) {
    std::string why = error ? error : "out of memory";
    PQfreemem(error);
    throw std::invalid_argument("the database address cannot be read: " + why);
  }
  std::string pairs;
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    // Null means that the option was not given; an empty value is kept.
    if (!option->val) continue;
    std::string value;
    for (const char c : std::string_view(option->val)) {
      // Inside the quotes, a backslash or quote needs a backslash before it: it's becomes 'it\'s'.
      if (c == '\\' || c == '\'') value += '\\';
      value += c;
    }
    pairs += std::string(option->keyword) + "='" + value + "' ";
  }
  PQconninfoFree(options);
  return pairs;
}

bool isPostgresAddress(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

Outcome<std::unique_ptr<ServicePool>> openHostedStore(const std::string& database, const BackendSettings& settings,
                                                      const Clock& clock, int connections) {
  const bool postgres = isPostgresAddress(database);
  const int count = std::max(connections, 1);
  std::vector<std::unique_ptr<Service>> writers, readers;
  const auto add = [&](std::vector<std::unique_ptr<Service>>& group, Access access) -> Outcome<Done> {
    // PostgreSQL flushes its commits in groups itself.
    auto service = postgres ? Service::openPostgres(database, settings, clock, access)
                            : Service::openSqlite(database, settings, clock, Hosting::Hosted, SqliteCommit::Grouped);
    if (!service) return service.error();
    group.push_back(std::move(service.value()));
    return Done{};
  };
  // SQLite writes one at a time whatever the connections; PostgreSQL writes side by side.
  const int writing = postgres ? std::max(count / 2, 1) : 1;
  // Of 5 connections, PostgreSQL gets 2 writers and 3 readers, SQLite 1 and 5. With 1, PostgreSQL
  // still opens one of each.
  const int reading = postgres ? std::max(count - writing, 1) : count;
  for (int i = 0; i < writing; ++i) {
    // The first failure ends the opening, and the services opened so far go with their vectors.
    if (auto added = add(writers, Access::Write); !added) return added.error();
  }
  for (int i = 0; i < reading; ++i) {
    if (auto added = add(readers, Access::Read); !added) return added.error();
  }
  auto flusher = postgres ? nullptr : std::make_unique<WalSync>(database);
  return std::make_unique<ServicePool>(std::move(writers), std::move(readers), std::move(flusher));
}

}  // namespace backend
