#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quelbrine::TolvicUtils {

// The growth curve behind costs, thresholds and enemy scaling: compound growth of `uppercent` a step whose
// step multiplier decays at every tenth step, never below 1 + uppercent / 10,000 (above 1 − uppercent / 10,000 when
// shrinking).
double PercentValue(float uppercent, std::int64_t step);

// Big-number text of the two most significant non-zero digit groups: groups of four with the Korean units when
// `korean`, else groups of three with K, M, B, T and the Korean units above. Negative values show "0"; values at or
// beyond the largest unit (10^56 in Korean, 10^42 otherwise) show the largest value that fits.
std::string numToHan(std::string_view decimalDigits, bool korean);
std::string numToHan(std::int64_t value, bool korean);
std::string numToHan(double value, bool korean);  // the whole part of the value

// `size` random capital letters, from the system's secure source: two devices never share a sequence.
std::string RandomString(std::size_t size);

}  // namespace quelbrine::TolvicUtils
