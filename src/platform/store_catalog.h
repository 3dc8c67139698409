#pragma once

#include <array>
#include <string_view>

namespace platform {

// A product that the store offers, with the price text shown when the settings give none and the name the
// purchase sheet shows (a Korean source text, translated like every other).
struct CatalogProduct {
  std::string_view id;
  std::string_view defaultPrice;
  std::string_view title;
};

// Every product that can be bought, in the order the store lists them. "quelbrine_starter999" is granted by
// coupons only, so it is not here.
inline constexpr std::array<CatalogProduct, 16> kStoreCatalog{{
    {"quelbrine_ruby99", "$0.99", "루비 100개"},
    {"quelbrine_ruby399", "$3.99", "루비 500개"},
    {"quelbrine_ruby899", "$8.99", "루비 1,100개"},
    {"quelbrine_ruby1699", "$16.99", "루비 2,400개"},
    {"quelbrine_ruby4199", "$41.99", "루비 6,500개"},
    {"quelbrine_ruby8499", "$84.99", "루비 15,000개"},
    {"quelbrine_package_starter999", "$9.99", "스타터 패키지"},
    {"quelbrine_package_checkin", "$4.99", "출석 패키지"},
    {"quelbrine_package_speed", "$4.99", "속도 패키지"},
    {"quelbrine_package_attack", "$4.99", "공격 패키지"},
    {"quelbrine_package_gold", "$4.99", "골드 패키지"},
    {"quelbrine_package_buff_1699", "$16.99", "버프 패키지"},
    {"quelbrine_package_char", "$19.99", "영웅 패키지"},
    {"quelbrine_idlehour_12", "$2.99", "방치 보상 연장 (소)"},
    {"quelbrine_idlehour_24", "$4.99", "방치 보상 연장 (대)"},
    {"quelbrine_luckybag", "$9.99", "행운 주머니"},
}};

// The sheet's name of a product; empty for one the catalog does not hold.
constexpr std::string_view productTitle(std::string_view id) {
  for (const CatalogProduct& product : kStoreCatalog)
    if (product.id == id) return product.title;
  return {};
}

}  // namespace platform
