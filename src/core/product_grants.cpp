/*
 * Turns a shop product id into its rewards by a fixed table. grantProduct counts the purchase,
 * trims the id, looks for its row and lets the row's function change the user record. Rubies are
 * not added to the record here but returned to the caller.
 */
#include "core/product_grants.h"

#include <array>
#include <functional>

#include "core/saturating.h"

namespace quelbrine {

namespace {

struct ProductRow {
  std::string_view id;
  std::int32_t rubies;
  void (*change)(UserData&);  // none for the ruby packs
};

constexpr std::int64_t kStarterGold = 10'000;
// The idle-hour products lift the cap to half of what their names say.
constexpr std::int32_t kIdleHours12 = 6;
constexpr std::int32_t kIdleHours24 = 12;

const std::array<ProductRow, 14> kProducts{{
    {"quelbrine_ruby99", 100, nullptr},
    {"quelbrine_ruby399", 500, nullptr},
    {"quelbrine_ruby899", 1100, nullptr},
    {"quelbrine_ruby1699", 2400, nullptr},
    {"quelbrine_ruby4199", 6500, [](UserData& u) { u.vip = saturatingAdd(u.vip, 1); }},
    {"quelbrine_ruby8499", 15000, [](UserData& u) { u.vip = saturatingAdd(u.vip, 2); }},
    {"quelbrine_package_starter999", 1200, [](UserData& u) { u.gold = saturatingAdd(u.gold, kStarterGold); }},
    {"quelbrine_package_checkin", 200, [](UserData& u) { u.enablecheckin = 1; }},
    {"quelbrine_package_speed", 500, [](UserData& u) { u.speedbuff = 1; }},
    {"quelbrine_package_attack", 500, [](UserData& u) { u.atkbuff = 1; }},
    {"quelbrine_package_gold", 500, [](UserData& u) { u.goldbuff = 1; }},
    {"quelbrine_package_buff_1699", 0, [](UserData& u) { u.speedbuff = u.atkbuff = u.goldbuff = 1; }},
    {"quelbrine_idlehour_12", 0, [](UserData& u) { u.maxidlehour = kIdleHours12; }},
    {"quelbrine_idlehour_24", 0, [](UserData& u) { u.maxidlehour = kIdleHours24; }},
}};

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // A last non-blank exists because a first one was found: in "  a b " they stand at 2 and 4,
  // which leaves 4 − 2 + 1 = 3 characters.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

ProductGrant grantProduct(std::string_view productId, UserData& user) {
  user.purchase = saturatingAdd(user.purchase, 1);
  const std::string_view id = trimmed(productId);
  for (const ProductRow& row : kProducts)
    if (row.id == id) {
      if (row.change) row.change(user);
      // quelbrine_ruby4199 raises vip by 1 and returns 6500 rubies with true; quelbrine_ruby99 has
      // no function and returns 100 with false.
      return {row.rubies, row.change != nullptr};
    }
  // An unknown id brings no rubies and no change beyond the purchase count.
  return {};
}

}  // namespace quelbrine
