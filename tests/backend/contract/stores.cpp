/*
 * Names the backends that the contract tests run on and opens each of them: SQLite called
 * directly, and SQLite and PostgreSQL behind a served backend. The instantiation at the end ties
 * this list to the tests that the other files register on the same fixture.
 */
#include "backend/contract/contract.h"
#include "backend/hosting.h"
#include "backend/hosting/postgres.h"
#include "backend/hosting/served.h"

namespace backend::testing {
namespace {

// Enough services that calls from several threads run side by side.
constexpr int kServedConnections = 4;

template <class T>
T opened(Outcome<T> outcome) {
  // An opener returns only the backend and has no way to return an error, so a failure becomes an
  // exception, which GoogleTest reports as a failed test with this message.
  if (!outcome) throw std::runtime_error(outcome.error().message);
  return std::move(outcome.value());
}

std::shared_ptr<Backend> sqliteService(const std::filesystem::path& dir, const BackendSettings& settings,
                                       const Clock& clock) {
  return opened(Service::openSqlite(dir / "backend.sqlite", settings, clock));
}

std::shared_ptr<Backend> sqliteServed(const std::filesystem::path& dir, const BackendSettings& settings,
                                      const Clock& clock) {
  return servedBackend(opened(openHostedStore((dir / "backend.sqlite").string(), settings, clock, kServedConnections)));
}

// The test's folder is not used here; the place to store comes from freshPostgresSchema().
std::shared_ptr<Backend> postgresServed(const std::filesystem::path&, const BackendSettings& settings,
                                        const Clock& clock) {
  return servedBackend(opened(openHostedStore(freshPostgresSchema(), settings, clock, kServedConnections)));
}

}  // namespace

std::vector<Store> stores() {
  return {{"sqlite", sqliteService}, {"http_sqlite", sqliteServed}, {"http_postgres", postgresServed}};
}

// The name ends each test's name, as in "Stores/Contract.TagsAreBounded/http_sqlite", so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, Contract, ::testing::ValuesIn(stores()),
                         [](const auto& info) { return info.param.name; });

}  // namespace backend::testing
