#include "backend/hosting.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace backend {

Outcome<std::string> hostedSecret(const BackendSettings& settings, const char* fromEnvironment) {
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
    if (!option->val) continue;
    std::string value;
    for (const char c : std::string_view(option->val)) {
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
  const auto open = [&] {
    // PostgreSQL flushes its commits in groups itself.
    return postgres ? Service::openPostgres(database, settings, clock)
                    : Service::openSqlite(database, settings, clock, Hosting::Hosted, SqliteCommit::Grouped);
  };
  std::vector<std::unique_ptr<Service>> writers, readers;
  for (int i = 0; i < std::max(connections, 1) + (postgres ? 0 : 1); ++i) {
    auto service = open();
    if (!service) return service.error();
    (postgres || i == 0 ? writers : readers).push_back(std::move(service.value()));
  }
  auto flusher = postgres ? nullptr : std::make_unique<WalSync>(database);
  return std::make_unique<ServicePool>(std::move(writers), std::move(readers), std::move(flusher));
}

}  // namespace backend
