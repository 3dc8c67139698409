#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "backend/clock.h"

namespace backend {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kSecondsPerWeek = 604'800;
constexpr std::size_t kMaxCouponCodeBytes = 64;

// A currency gains `rechargeAmount` units spread evenly over each `rechargePeriodSeconds` while it is below
// `rechargeMax`; a grant may lift it above.
struct CurrencyRule {
  std::string code;
  std::int64_t initial = 0;
  std::int64_t rechargeAmount = 0;
  std::int64_t rechargePeriodSeconds = 0;
  std::int64_t rechargeMax = 0;

  bool recharges() const { return rechargeAmount > 0 && rechargePeriodSeconds > 0; }
};

// A statistic whose board starts afresh every period, counted from `start`.
struct VersionedStatistic {
  std::string name;
  std::int64_t periodSeconds = kSecondsPerWeek;
  Ticks start = 0;
};

struct Limits {
  std::size_t valueBytes = 256 * 1024;
  std::size_t keysPerWrite = 10;
  std::size_t keysPerPlayer = 50;
  std::size_t statisticsPerUpdate = 10;
  std::size_t statisticsPerPlayer = 50;
  std::int64_t boardEntries = 100;
  std::size_t tagBytes = 1024;
  std::size_t tagsPerPlayer = 50;
  std::size_t friendsPerPlayer = 100;
  std::size_t sessionsPerPlayer = 8;
  std::size_t urlBytes = 2048;
  std::int64_t balanceMax = 2'147'483'647;  // the game keeps balances in 32 bits
};

struct BackendSettings {
  std::string titleId = "quelbrine";
  // No built-in value: without one every server call is refused.
  std::string developerSecret;
  std::vector<CurrencyRule> currencies = {
      {.code = "RB", .initial = 300},
      {.code = "PV", .initial = 10, .rechargeAmount = 10, .rechargePeriodSeconds = kSecondsPerDay, .rechargeMax = 10},
      {.code = "BO", .initial = 3, .rechargeAmount = 3, .rechargePeriodSeconds = kSecondsPerDay, .rechargeMax = 3},
      {.code = "CI", .initial = 1, .rechargeAmount = 1, .rechargePeriodSeconds = kSecondsPerDay, .rechargeMax = 1},
  };
  std::map<std::string, std::string> titleData = {{"version", R"({"android":1.6})"}, {"coupons", "{}"}};
  std::map<std::string, std::string> couponProducts;  // single-use code to the product it grants
  // Weeks from Monday 1 January 2024, 00:00 UTC.
  std::vector<VersionedStatistic> versioned = {{.name = "pvp", .start = fromUnixSeconds(1'704'067'200)}};
  Limits limits;

  const CurrencyRule* currency(const std::string& code) const;
  const VersionedStatistic* versioning(const std::string& statistic) const;
  std::string tagPrefix() const { return "title." + titleId + "."; }
};

}  // namespace backend
