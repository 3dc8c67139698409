#pragma once

#include <filesystem>
#include <memory>

#include "backend/client.h"
#include "backend/settings.h"

namespace backend {

// The backend inside the game: the service on a SQLite file, so that the game needs no set-up. Without a developer
// secret in the settings, one is made for the store's folder on the first run and kept there, readable by its
// owner only. A store that cannot be opened answers every call with its failure.
std::unique_ptr<Client> startEmbedded(const std::filesystem::path& storeFile, BackendSettings settings,
                                      std::shared_ptr<const Clock> clock, Client::TimeSource time = {});

// Where the developer secret of an embedded store is kept.
std::filesystem::path secretFileFor(const std::filesystem::path& storeFile);

}  // namespace backend
