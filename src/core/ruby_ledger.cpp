/*
 * Works out the local balance from an answer: 100 reported, with +30 and -50 asked later, gives
 * 80, clamped to 32 bits.
 */
#include "core/ruby_ledger.h"

#include "core/saturating.h"

namespace quelbrine {

std::int32_t RubyLedger::answered(backend::RequestId id, std::int64_t balance) {
  pending_.erase(id);
  std::int64_t local = balance;
  for (auto later = pending_.upper_bound(id); later != pending_.end(); ++later)
    local = saturatingAdd(local, later->second);
  return saturated<std::int32_t>(local);
}

}  // namespace quelbrine
