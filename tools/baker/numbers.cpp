/*
 * Reads an attribute's numbers in one pass, skipping separators before each; text with nothing but
 * separators gives an empty list.
 */
#include "baker/numbers.h"

#include <charconv>
#include <cmath>

namespace baker {

std::optional<std::vector<double>> parseNumbers(std::string_view text) {
  std::vector<double> numbers;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  const auto separator = [](char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r'; };
  while (true) {
    while (at < end && separator(*at)) ++at;
    if (at == end) return numbers;
    double value = 0;
    const auto [next, error] = std::from_chars(at, end, value);
    // A number must end at a separator or the end of the text, so "12px" yields nothing, and so
    // does "inf".
    if (error != std::errc() || !std::isfinite(value) || (next < end && !separator(*next))) return std::nullopt;
    numbers.push_back(value);
    at = next;
  }
}

}  // namespace baker
