/*
 * Helpers for large game numbers and random letters. One computes a growth factor whose rate
 * weakens every ten steps; the numToHan overloads bring integers and doubles to plain digits and
 * share the digit version, which keeps the two highest groups that are not zero.
 */
#include "core/tolvic_utils.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "backend/secrets.h"

namespace quelbrine::TolvicUtils {
namespace {

// The index is the digit group counted from the right: a group has four digits here, so index 1 is
// 10^4, and three in the other table, so index 1 is 10^3.
constexpr std::array<std::string_view, 14> kKoreanUnits{"",   "만", "억", "조", "경", "해", "자",
                                                        "양", "구", "간", "정", "재", "극", "정"};
constexpr std::array<std::string_view, 14> kOtherUnits{"",   "K",  "M",  "B",  "T",  "해", "자",
                                                       "양", "구", "간", "정", "재", "극", "정"};

// Past this many steps at a multiplier that can no longer change, the rest is one power instead of a loop.
constexpr std::int64_t kLongestExactRun = 1'000'000;

}  // namespace

// Multiplies up one factor per step. For 10 percent the factor is 1.1 in steps 1 to 9, then 1.1 *
// 0.999 = 1.0989 from step 10, and never falls below 1.001. A negative percent makes the decay
// negative as well, so 0.9 rises to 0.9009 at step 10.
double PercentValue(float uppercent, std::int64_t step) {
  if (step < 1) return 1.0;
  const double percent = uppercent;
  const double rate = percent * 0.01;
  const double decay = rate * 0.01;
  const double lowerBound = 1 + decay, upperBound = 1 - decay;
  double multiplier = 1 + rate;
  double product = 1.0;
  for (std::int64_t i = 1; i <= step; ++i) {
    if (i % 10 == 0) {
      multiplier = (1 - decay) * multiplier;
      multiplier = percent > 0 ? std::max(multiplier, lowerBound) : std::min(multiplier, upperBound);
    }
    product *= multiplier;
    const bool settled = multiplier == (percent > 0 ? lowerBound : upperBound) || multiplier == 1.0;
    // The product already contains step i, so step - i factors remain. Without this shortcut a
    // huge step count would loop through all of them.
    if (settled && step - i > kLongestExactRun) return product * std::pow(multiplier, static_cast<double>(step - i));
    // Zero and infinity no longer change, so the remaining steps can be skipped.
    if (product == 0 || std::isinf(product)) return product;
  }
  return product;
}

std::string numToHan(std::string_view digits, bool korean) {
  const std::size_t groupSize = korean ? 4 : 3;
  const auto& units = korean ? kKoreanUnits : kOtherUnits;
  while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
  std::string capped;
  // The tables end at 14 groups, 56 digits in Korean and 42 otherwise. A longer number becomes all
  // nines of that length, which keeps the unit index in range.
  if (digits.size() > groupSize * units.size()) {
    capped.assign(groupSize * units.size(), '9');
    digits = capped;
  }
  std::string higher, lower;  // the two highest pieces found so far
  const std::size_t groups = (digits.size() + groupSize - 1) / groupSize;
  for (std::size_t index = 0; index < groups; ++index) {
    const std::size_t end = digits.size() - index * groupSize;
    const std::size_t start = end > groupSize ? end - groupSize : 0;
    std::string_view group = digits.substr(start, end - start);
    while (!group.empty() && group.front() == '0') group.remove_prefix(1);
    // Groups of zeros are left out: 100000005 in Korean gives "1억 5".
    if (group.empty()) continue;
    // The loop climbs from the lowest group, so each new piece pushes the former one down and the
    // top two remain: 12345 in Korean gives "1만 2345".
    lower = std::move(higher);
    higher = std::string(group) + std::string(units[index]) + (index == 0 ? "" : " ");
  }
  return higher.empty() ? "0" : higher + lower;
}

std::string numToHan(std::int64_t value, bool korean) {
  // A negative value passes as no digits at all and comes out as "0".
  return numToHan(value < 0 ? std::string() : std::to_string(value), korean);
}

std::string numToHan(double value, bool korean) {
  if (!(value >= 1)) return "0";  // also NaN
  // A hundred nines exceed both limits, so infinity shows as the largest number that can be
  // written.
  if (std::isinf(value)) return numToHan(std::string(100, '9'), korean);
  // Fixed notation without decimals, because the digit version cannot read an exponent.
  return numToHan(fmt::format("{:.0f}", std::floor(value)), korean);
}

std::string RandomString(std::size_t size) {
  constexpr int kLetters = 26;
  const std::string hex = backend::randomHex(size);
  std::string letters;
  // Each pair of hex digits makes one letter: "ff" is 255, 255 % 26 is 21, which gives 'V'. A
  // single digit left at the end is ignored.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    letters.push_back(static_cast<char>('A' + std::stoi(hex.substr(i, 2), nullptr, 16) % kLetters));
  return letters;
}

}  // namespace quelbrine::TolvicUtils
