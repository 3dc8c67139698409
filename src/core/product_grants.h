#pragma once

#include <cstdint>
#include <string_view>

#include "core/records.h"

namespace quelbrine {

struct ProductGrant {
  std::int32_t rubies = 0;
  bool queuesUserData = false;  // the grant changed the record beyond its purchase count
};

// Grants a shop product to the record by its id (surrounding blanks ignored) and says what else it brings.
// Every id, also one that grants nothing, counts as a purchase.
ProductGrant grantProduct(std::string_view productId, UserData& user);

}  // namespace quelbrine
