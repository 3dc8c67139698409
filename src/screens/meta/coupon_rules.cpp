/*
 * Answers two coupon questions, a product's use limit from a fixed table and a code's rubies from
 * JSON text, with an empty optional for no match.
 */
#include "screens/meta/coupon_rules.h"

#include <array>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace quelbrine::meta {

namespace {

// The array's size is written out, so a new row needs a higher count.
constexpr std::array<std::pair<std::string_view, std::int32_t>, 9> kUseLimits{{
    {"quelbrine_ruby99", 3},
    {"quelbrine_ruby399", 3},
    {"quelbrine_ruby899", 5},
    {"quelbrine_ruby1699", 3},
    {"quelbrine_ruby4199", 1},
    {"quelbrine_ruby8499", 1},
    {"quelbrine_starter999", 3},
    {"quelbrine_package_starter999", 1},
    {"quelbrine_package_buff_1699", 1},
}};

}  // namespace

std::optional<std::int32_t> couponUseLimit(std::string_view productId) {
  for (const auto& [id, limit] : kUseLimits)
    if (id == productId) return limit;
  return std::nullopt;
}

std::optional<std::int32_t> titleCouponRubies(const std::optional<std::string>& coupons, const std::string& code) {
  if (!coupons) return std::nullopt;
  // Exceptions are off: malformed text yields a discarded value, which is no object and so ends in
  // none.
  const nlohmann::json table = nlohmann::json::parse(*coupons, nullptr, false);
  if (!table.is_object()) return std::nullopt;
  const auto found = table.find(code);
  if (found == table.end() || !found->is_number_integer()) return std::nullopt;
  const auto rubies = found->get<std::int64_t>();
  // Checked in 64 bits before narrowing, so 3,000,000,000 gives none instead of a wrapped amount.
  if (rubies < std::numeric_limits<std::int32_t>::min() || rubies > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(rubies);
}

}  // namespace quelbrine::meta
