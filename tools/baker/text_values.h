#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baker {

// Numbers as SVG writes them: separated by spaces or commas, or by nothing before a sign ("10-20").
// Nothing when any part is not a number.
std::optional<std::vector<double>> parseNumbers(std::string_view text);

// Exactly `count` numbers, else nothing.
std::optional<std::vector<double>> parseNumbers(std::string_view text, std::size_t count);

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// "#rgb" or "#rrggbb".
std::optional<Rgb> parseColour(std::string_view text);
std::string hex(Rgb colour);

}  // namespace baker
