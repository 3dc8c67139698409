#pragma once

#include <array>
#include <string_view>

namespace platform {

// A product that the store offers, with the price text shown when the settings give none.
struct CatalogProduct {
  std::string_view id;
  std::string_view defaultPrice;
};

// Every product that can be bought, in the order the store lists them. "quelbrine_starter999" is granted by
// coupons only, so it is not here.
inline constexpr std::array<CatalogProduct, 16> kStoreCatalog{{
    {"quelbrine_ruby99", "$0.99"},
    {"quelbrine_ruby399", "$3.99"},
    {"quelbrine_ruby899", "$8.99"},
    {"quelbrine_ruby1699", "$16.99"},
    {"quelbrine_ruby4199", "$41.99"},
    {"quelbrine_ruby8499", "$84.99"},
    {"quelbrine_package_starter999", "$9.99"},
    {"quelbrine_package_checkin", "$4.99"},
    {"quelbrine_package_speed", "$4.99"},
    {"quelbrine_package_attack", "$4.99"},
    {"quelbrine_package_gold", "$4.99"},
    {"quelbrine_package_buff_1699", "$16.99"},
    {"quelbrine_package_char", "$19.99"},
    {"quelbrine_idlehour_12", "$2.99"},
    {"quelbrine_idlehour_24", "$4.99"},
    {"quelbrine_luckybag", "$9.99"},
}};

}  // namespace platform
