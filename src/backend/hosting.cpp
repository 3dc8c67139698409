#include "backend/hosting.h"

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

bool isPostgresAddress(const std::string& database) {
  return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

Outcome<std::vector<std::unique_ptr<Service>>> openHostedStore(const std::string& database,
                                                               const BackendSettings& settings, const Clock& clock,
                                                               int connections) {
  std::vector<std::unique_ptr<Service>> services;
  const int count = isPostgresAddress(database) ? std::max(connections, 1) : 1;
  for (int i = 0; i < count; ++i) {
    auto service = isPostgresAddress(database) ? Service::openPostgres(database, settings, clock)
                                               : Service::openSqlite(database, settings, clock, Hosting::Hosted);
    if (!service) return service.error();
    services.push_back(std::move(service.value()));
  }
  return services;
}

}  // namespace backend
