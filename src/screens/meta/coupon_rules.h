#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelbrine::meta {

// How often one device may take a product from the backend's coupons; none: without limit.
std::optional<std::int32_t> couponUseLimit(std::string_view productId);

// The rubies that the title data's "coupons" (a JSON object of code to whole rubies) give for the code, matched
// exactly. None when the code is not listed, the data holds no such object or the amount is no whole number.
std::optional<std::int32_t> titleCouponRubies(const std::optional<std::string>& coupons, const std::string& code);

}  // namespace quelbrine::meta
