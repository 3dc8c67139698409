/*
 * Looks entries up by exact name; the returned pointer points into the settings' own list, so it
 * is valid only until that list changes, and null means no such entry.
 */
#include "backend/settings.h"

#include <algorithm>

namespace backend {

const CurrencyRule* BackendSettings::currency(const std::string& code) const {
  const auto found = std::ranges::find(currencies, code, &CurrencyRule::code);
  return found == currencies.end() ? nullptr : &*found;
}

const VersionedStatistic* BackendSettings::versioning(const std::string& statistic) const {
  const auto found = std::ranges::find(versioned, statistic, &VersionedStatistic::name);
  return found == versioned.end() ? nullptr : &*found;
}

}  // namespace backend
