#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "backend/client.h"

namespace quelbrine {

// The ruby changes sent to the backend and not yet answered. The backend carries calls out in the order asked, so
// a balance it answers holds every change asked before it and none asked after: those are added back on top.
class RubyLedger {
 public:
  void asked(backend::RequestId id, std::int64_t amount) { pending_.emplace(id, amount); }
  // The local balance after the answer to `id`, given the balance the backend reported then.
  std::int32_t answered(backend::RequestId id, std::int64_t balance);
  // An answer without a balance: a spending, or a failure.
  void forget(backend::RequestId id) { pending_.erase(id); }
  bool empty() const { return pending_.empty(); }

 private:
  std::map<backend::RequestId, std::int64_t> pending_;
};

}  // namespace quelbrine
