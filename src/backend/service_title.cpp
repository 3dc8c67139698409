/*
 * Answers two requests about title-wide settings: reading the configured data and redeeming a
 * single-use coupon. Each method checks its arguments first, then does its work inside
 * sql::guarded, which may run the body again after a lost conflict; the caller is therefore
 * resolved anew on each run. The values come from settings_, while the database holds which
 * coupons are used.
 */
#include <algorithm>

#include "backend/service.h"
#include "backend/service_sql.h"
#include "backend/text_rules.h"

namespace backend {

Outcome<std::map<std::string, std::string>> Service::readTitleData(const Caller& caller,
                                                                   const std::vector<std::string>& keys) {
  if (keys.size() > settings_.limits.keysPerPlayer ||
      !std::ranges::all_of(keys, [](const std::string& key) { return isKeyName(key); })) {
    return fail(ErrorCode::InvalidInput, "bad key names");
  }
  return sql::guarded("readTitleData", [&]() -> Outcome<std::map<std::string, std::string>> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    if (keys.empty()) return settings_.titleData;
    std::map<std::string, std::string> found;
    // A key without a configured value is left out of the answer instead of failing the call.
    for (const std::string& key : keys) {
      if (const auto entry = settings_.titleData.find(key); entry != settings_.titleData.end()) found.insert(*entry);
    }
    return found;
  });
}

Outcome<std::vector<std::string>> Service::redeemCoupon(const Caller& caller, const std::string& code) {
  if (code.empty() || code.size() > kMaxCouponCodeBytes || !isPrintableText(code)) {
    return fail(ErrorCode::InvalidInput, "a coupon code is 1 to 64 bytes of printable text");
  }
  return sql::guarded("redeemCoupon", [&]() -> Outcome<std::vector<std::string>> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    const auto product = settings_.couponProducts.find(code);
    if (product == settings_.couponProducts.end()) return fail(ErrorCode::CouponNotFound, "no such coupon");
    // Count and insert share one transaction. An early return leaves it uncommitted, and its
    // destructor rolls it back. If the insert or commit loses to another redemption, guarded runs
    // the body again and the count then sees the other's row.
    soci::transaction transaction(*sql_);
    if (sql::countRows(*sql_, "redeemed_coupons", "code = :p", code) > 0) {
      return fail(ErrorCode::CouponAlreadyUsed, "the coupon has been used");
    }
    const long long at = now();
    *sql_ << "INSERT INTO redeemed_coupons (code, player_id, redeemed) VALUES (:c, :p, :t)", soci::use(code),
        soci::use(me.value()), soci::use(at);
    transaction.commit();
    return std::vector<std::string>{product->second};
  });
}

}  // namespace backend
