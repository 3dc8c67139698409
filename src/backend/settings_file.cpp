/*
 * Turns JSON text into BackendSettings, starting from the defaults and overwriting only what the
 * text names. Small readers each check one kind of value and throw BadSetting with the path of the
 * offending member. parseBackendSettings catches that and answers with an InvalidInput error, so
 * the exception does not leave this code. loadBackendSettings reads the file, hands its text on
 * and puts the file's name in front of the message.
 */
#include "backend/settings_file.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "backend/text_rules.h"

namespace backend {
namespace {

using Json = nlohmann::ordered_json;

// A setting that cannot be taken, named by its path.
struct BadSetting : std::runtime_error {
  BadSetting(const std::string& path, const std::string& why) : std::runtime_error(path + ": " + why) {}
};

// Refuses a member outside `members`, so that a misspelt name stops the load instead of silently
// leaving a default in force.
const Json& object(const Json& value, const std::string& path, const std::set<std::string>& members) {
  if (!value.is_object()) throw BadSetting(path, "expected an object");
  for (const auto& [name, member] : value.items()) {
    if (!members.contains(name)) throw BadSetting(path + "." + name, "unknown setting");
  }
  return value;
}

const Json& array(const Json& value, const std::string& path) {
  if (!value.is_array()) throw BadSetting(path, "expected a list");
  return value;
}

std::string text(const Json& value, const std::string& path) {
  if (!value.is_string()) throw BadSetting(path, "expected a text");
  const auto result = value.get<std::string>();
  if (!isPrintableText(result)) throw BadSetting(path, "expected printable text");
  return result;
}

std::string name(const Json& value, const std::string& path) {
  std::string result = text(value, path);
  if (!isKeyName(result)) throw BadSetting(path, "expected 1 to 64 letters, digits, '_', '-' or '.'");
  return result;
}

// Both bounds are inclusive. `most` must not be negative: it is cast to unsigned for the first
// comparison, where a negative bound would become a huge one.
std::int64_t count(const Json& value, const std::string& path, std::int64_t least, std::int64_t most) {
  if (!value.is_number_integer()) throw BadSetting(path, "expected a whole number");
  const BadSetting outOfRange(path, "expected " + std::to_string(least) + " to " + std::to_string(most));
  // Read as unsigned first, so that a number beyond the signed range is not wrapped into it.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(most)) throw outOfRange;
  // With bounds 0 to 100, 18446744073709551615 is held as unsigned and was refused above, where
  // this conversion would have made it -1. A written -1 is held as signed, skips that check and
  // fails against `least` here.
  const auto result = value.get<std::int64_t>();
  if (result < least || result > most) throw outOfRange;
  return result;
}

// Calls `read` only when the member exists. A member set to null does exist, so it reaches the
// reader and is not taken as left out.
template <class Member>
void ifPresent(const Json& parent, const std::string& key, Member read) {
  if (const auto found = parent.find(key); found != parent.end()) read(*found);
}

CurrencyRule currency(const Json& value, const std::string& path, std::int64_t balanceMax) {
  object(value, path, {"code", "initial", "rechargeAmount", "rechargePeriodSeconds", "rechargeMax"});
  if (!value.contains("code")) throw BadSetting(path + ".code", "missing");
  // Ten years of 365 days, 315,360,000 seconds.
  constexpr std::int64_t kLongestPeriod = 3650 * kSecondsPerDay;
  CurrencyRule rule{.code = name(value["code"], path + ".code")};
  ifPresent(value, "initial", [&](const Json& v) { rule.initial = count(v, path + ".initial", 0, balanceMax); });
  ifPresent(value, "rechargeAmount",
            [&](const Json& v) { rule.rechargeAmount = count(v, path + ".rechargeAmount", 0, balanceMax); });
  ifPresent(value, "rechargePeriodSeconds", [&](const Json& v) {
    rule.rechargePeriodSeconds = count(v, path + ".rechargePeriodSeconds", 1, kLongestPeriod);
  });
  ifPresent(value, "rechargeMax",
            [&](const Json& v) { rule.rechargeMax = count(v, path + ".rechargeMax", 0, balanceMax); });
  // A period given in the text is at least 1, so 0 here means that it was left out. The reverse is
  // accepted: a period without an amount gives a currency that does not recharge.
  if (rule.rechargeAmount > 0 && rule.rechargePeriodSeconds == 0) {
    throw BadSetting(path + ".rechargePeriodSeconds", "missing for a currency that recharges");
  }
  return rule;
}

// Only the name is required; without the other two the period is a week, counted from tick 0.
VersionedStatistic versioned(const Json& value, const std::string& path) {
  object(value, path, {"name", "periodSeconds", "startUnixSeconds"});
  if (!value.contains("name")) throw BadSetting(path + ".name", "missing");
  VersionedStatistic statistic{.name = name(value["name"], path + ".name")};
  ifPresent(value, "periodSeconds", [&](const Json& v) {
    statistic.periodSeconds = count(v, path + ".periodSeconds", 1, 3650 * kSecondsPerDay);
  });
  ifPresent(value, "startUnixSeconds", [&](const Json& v) {
    // The upper bound is 100 years of 366 days, 3,162,240,000 seconds, checked before the
    // conversion to ticks.
    statistic.start = fromUnixSeconds(count(v, path + ".startUnixSeconds", 0, 100LL * 366 * kSecondsPerDay));
  });
  return statistic;
}

// Works on a fresh copy of the defaults, so a throw half-way discards it whole and the caller
// never sees settings that are partly read.
BackendSettings read(const Json& root) {
  BackendSettings settings;
  object(root, "backend", {"titleId", "developerSecret", "currencies", "titleData", "coupons", "versionedStatistics"});
  ifPresent(root, "titleId", [&](const Json& v) { settings.titleId = name(v, "backend.titleId"); });
  ifPresent(root, "developerSecret",
            [&](const Json& v) { settings.developerSecret = text(v, "backend.developerSecret"); });
  ifPresent(root, "currencies", [&](const Json& list) {
    // A given list replaces the built-in currencies, so an empty one leaves none. The type check
    // sits in the loop condition and therefore runs before the first element is indexed.
    settings.currencies.clear();
    for (std::size_t i = 0; i < array(list, "backend.currencies").size(); ++i) {
      const std::string path = "backend.currencies[" + std::to_string(i) + "]";
      CurrencyRule rule = currency(list[i], path, settings.limits.balanceMax);
      // The lookup sees the entries read so far, so of two equal codes the later one is reported.
      if (settings.currency(rule.code)) throw BadSetting(path + ".code", "named twice");
      settings.currencies.push_back(std::move(rule));
    }
  });
  ifPresent(root, "titleData", [&](const Json& data) {
    if (!data.is_object()) throw BadSetting("backend.titleData", "expected an object");
    // The default keys go too: a text that gives only "coupons" leaves no "version".
    settings.titleData.clear();
    for (const auto& [key, value] : data.items()) {
      const std::string path = "backend.titleData." + key;
      if (!isKeyName(key)) throw BadSetting(path, "bad key");
      // A text is kept as it stands; anything else as its JSON.
      settings.titleData[key] = value.is_string() ? text(value, path) : value.dump();
    }
  });
  ifPresent(root, "coupons", [&](const Json& coupons) {
    if (!coupons.is_object()) throw BadSetting("backend.coupons", "expected an object");
    for (const auto& [code, product] : coupons.items()) {
      const std::string path = "backend.coupons." + code;
      // The same test as in redeemCoupon, so that a code accepted here is not refused there for
      // its form.
      if (code.empty() || code.size() > kMaxCouponCodeBytes || !isPrintableText(code))
        throw BadSetting(path, "bad code");
      settings.couponProducts[code] = name(product, path);
    }
  });
  ifPresent(root, "versionedStatistics", [&](const Json& list) {
    settings.versioned.clear();
    for (std::size_t i = 0; i < array(list, "backend.versionedStatistics").size(); ++i) {
      settings.versioned.push_back(versioned(list[i], "backend.versionedStatistics[" + std::to_string(i) + "]"));
    }
  });
  return settings;
}

}  // namespace

Outcome<BackendSettings> parseBackendSettings(std::string_view json) {
  // With exceptions turned off, malformed text yields a discarded value, which the next line
  // tests.
  const Json root = Json::parse(json, nullptr, false);
  if (root.is_discarded()) return fail(ErrorCode::InvalidInput, "backend: not valid JSON");
  try {
    return read(root);
  } catch (const BadSetting& bad) {
    return fail(ErrorCode::InvalidInput, bad.what());
  }
}

Outcome<BackendSettings> loadBackendSettings(const std::filesystem::path& file) {
  std::error_code error;
  // Only a definite answer that the file is absent gives the defaults. When its existence cannot
  // be determined, the attempt to open it below decides.
  if (!std::filesystem::exists(file, error) && !error) return BackendSettings{};
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  // A file that could not be opened leaves the stream failed but not at its end. An empty file
  // passes here and is then refused as invalid JSON.
  if (!in.good() && !in.eof()) return fail(ErrorCode::InvalidInput, file.string() + ": cannot be read");
  auto settings = parseBackendSettings(text);
  if (!settings) return fail(ErrorCode::InvalidInput, file.string() + ": " + settings.error().message);
  return settings;
}

}  // namespace backend
