/*
 * Works out the shop's numbers from the records and server time that callers pass in, keeping no
 * state between calls. goldRowBase gives one amount, which goldRowAmount scales by row. Integer
 * sums and products stop at their type's limits instead of wrapping.
 */
#include "screens/meta/shop_rules.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "core/saturating.h"

namespace quelbrine::meta {

namespace {

constexpr std::int64_t kGoldBuffFactor = 3;
constexpr std::int64_t kSpeedBuffFactor = 1440;
constexpr std::int64_t kPlainFactor = 480;
constexpr const char* kGoldTreasure = "23";
constexpr float kPercent = 0.01F;

// Overflow needs two nonzero factors, so their signs alone decide which limit is returned.
std::int64_t times(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
  return product;
}

}  // namespace

// With best stage 100, hero "16", no buffs and no treasure the base is 116 * 480 = 55680; both
// buffs make it 116 * 3 * 1440 = 501120. A hero text that is not a number counts as 0.
std::int64_t goldRowBase(const UserData& user, const TreasureList& treasures, const Table<TreasureExcel>& rows) {
  std::int32_t hero = 0;
  std::from_chars(user.hero.data(), user.hero.data() + user.hero.size(), hero);
  std::int64_t base = saturatingAdd(saturated<std::int32_t>(user.maxstage), hero);
  if (user.goldbuff >= 1) base = times(base, kGoldBuffFactor);
  base = times(base, user.speedbuff >= 1 ? kSpeedBuffFactor : kPlainFactor);
  const auto owned = treasures.find(kGoldTreasure);
  const auto row = rows.find(kGoldTreasure);
  if (owned != treasures.end() && row != rows.end()) {
    const float bonus = row->second.value * static_cast<float>(times(base, owned->second.lv)) * kPercent;
    base = saturatingAdd(
        base, saturated<std::int32_t>(static_cast<std::int64_t>(std::clamp(bonus, -2147483648.0F, 2147483520.0F))));
  }
  return base;
}

std::int64_t goldRowAmount(std::string_view rowName, std::int64_t base) {
  if (rowName == "gold2") return times(base, 10);
  if (rowName == "gold3") return times(base, 100);
  return base;
}

std::string groupedDigits(std::int64_t value) {
  std::string digits = std::to_string(value);
  const std::size_t sign = value < 0 ? 1 : 0;
  // The index is signed so that short numbers end the loop: 1234567 gets commas at 4 and 1 and
  // stops at -2, while -123 gets none after its sign.
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > static_cast<std::ptrdiff_t>(sign);
       at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::int32_t heroPackageKey(const CharList& heroes) {
  std::int32_t highest = 0;
  for (const auto& [key, hero] : heroes) {
    std::int32_t number = 0;
    if (std::from_chars(key.data(), key.data() + key.size(), number).ec == std::errc{})
      highest = std::max(highest, number);
  }
  // With no numbered hero this is 1, raised to 16; a highest key of 20 gives 21, and 32 stays 32.
  return std::clamp(saturatingAdd(highest, 1), kHeroPackageLowest, kHeroPackageHighest);
}

std::int32_t dayOfMonth(backend::Ticks serverTime) {
  using namespace std::chrono;
  const sys_seconds at{seconds{(serverTime - backend::kUnixEpochTicks) / backend::kTicksPerSecond}};
  return static_cast<std::int32_t>(static_cast<unsigned>(year_month_day{floor<days>(at)}.day()));
}

void countVideo(UserData& user, std::int32_t day) {
  if (user.videoday == day) {
    user.videonum = saturatingAdd(user.videonum, 1);
  } else {
    user.videoday = day;
    user.videonum = 1;
  }
}

bool videoLimitReached(const UserData& user, std::int32_t day) {
  // A count stored for another day does not block, as countVideo replaces it at the next video.
  return user.videoday == day && user.videonum >= kVideosPerDay;
}

}  // namespace quelbrine::meta
