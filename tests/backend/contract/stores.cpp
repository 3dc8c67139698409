#include "backend/contract/contract.h"
#include "backend/service.h"

namespace backend::testing {
namespace {

std::unique_ptr<Backend> sqliteService(const std::filesystem::path& dir, const BackendSettings& settings,
                                       const Clock& clock) {
  auto service = Service::openSqlite(dir / "backend.sqlite", settings, clock);
  if (!service) throw std::runtime_error(service.error().message);
  return std::move(service.value());
}

}  // namespace

std::vector<Store> stores() { return {{"sqlite", sqliteService}}; }

INSTANTIATE_TEST_SUITE_P(Stores, Contract, ::testing::ValuesIn(stores()),
                         [](const auto& info) { return info.param.name; });

}  // namespace backend::testing
