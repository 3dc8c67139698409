/*
 * Parses the small values found in SVG attributes, number lists and hex colours, and writes
 * colours back as text. Faults come back as an empty optional, so that the caller, who knows the
 * file and line, can word the message. The overload with a count builds on the plain one and also
 * turns down lists that are too short or too long.
 */
#include "baker/text_values.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace baker {

namespace {

bool isSeparator(char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); }

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<double>> parseNumbers(std::string_view text) {
  std::vector<double> numbers;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (true) {
    while (at != end && isSeparator(*at)) ++at;
    // Text that is empty or all separators gives an empty list, not a failure.
    if (at == end) return numbers;
    if (*at == '+') ++at;
    double value = 0;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
    numbers.push_back(value);
    // No separator is required before the next number, so "1.5.5" reads as 1.5 and 0.5, while
    // "10px" fails on its second round, at the "p".
    at = next;
  }
}

std::optional<std::vector<double>> parseNumbers(std::string_view text, std::size_t count) {
  auto numbers = parseNumbers(text);
  if (!numbers || numbers->size() != count) return std::nullopt;
  return numbers;
}

std::optional<Rgb> parseColour(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 6) return std::nullopt;
  std::vector<int> digits;
  for (char c : text) {
    const auto digit = hexDigit(c);
    if (!digit) return std::nullopt;
    digits.push_back(*digit);
  }
  const auto channel = [&](int i) {
    // A short digit stands for itself doubled, and 17 times a digit does that: "#f80" gives 255,
    // 136, 0, the same as "#ff8800".
    return static_cast<std::uint8_t>(text.size() == 3 ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1]);
  };
  return Rgb{channel(0), channel(1), channel(2)};
}

std::string hex(Rgb colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (std::uint8_t channel : {colour.r, colour.g, colour.b}) {
    text += kDigits[channel / 16];
    text += kDigits[channel % 16];
  }
  return text;
}

}  // namespace baker
