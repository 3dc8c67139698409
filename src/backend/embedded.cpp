#include "backend/embedded.h"

#include <optional>

#include "backend/secrets.h"
#include "backend/service.h"

namespace backend {

std::filesystem::path secretFileFor(const std::filesystem::path& storeFile) {
  return storeFile.parent_path() / "backend-secret";
}

std::unique_ptr<Client> startEmbedded(const std::filesystem::path& storeFile, BackendSettings settings,
                                      std::shared_ptr<const Clock> clock, Client::TimeSource time) {
  std::optional<Error> refused;
  if (settings.developerSecret.empty()) {
    auto secret = developerSecretIn(secretFileFor(storeFile));
    if (secret) {
      settings.developerSecret = secret.value();
    } else {
      refused = secret.error();
    }
  }
  const std::string secret = settings.developerSecret;
  // The service holds the clock by reference; the client keeps this opener, and with it the clock, until its worker
  // and the service have ended.
  auto open = [storeFile, settings = std::move(settings), clock = std::move(clock),
               refused]() -> Outcome<std::unique_ptr<Backend>> {
    if (refused) return *refused;
    auto service = Service::openSqlite(storeFile, settings, *clock);
    if (!service) return service.error();
    return std::unique_ptr<Backend>(std::move(service.value()));
  };
  return std::make_unique<Client>(std::move(open), secret, std::move(time));
}

}  // namespace backend
