#pragma once

#include <cstdint>
#include <optional>

#include "backend/clock.h"
#include "backend/settings.h"

namespace backend {

// A stored balance: `since` is when the running recharge step began (or, while the balance is at or above its
// cap, when it was last looked at).
struct StoredBalance {
  std::int64_t amount = 0;
  Ticks since = 0;
  bool operator==(const StoredBalance&) const = default;
};

// The balance at `now`, with the recharge steps completed since it was stored.
StoredBalance settle(const CurrencyRule& rule, StoredBalance stored, Ticks now);

// Whole seconds, rounded up, until a settled balance gains its next unit; none while it does not recharge.
std::optional<std::int64_t> secondsToNext(const CurrencyRule& rule, StoredBalance settled, Ticks now);

}  // namespace backend
