/*
 * Writes the rules that recolour a sheet's classes, deriving shades and highlights from base
 * colours where none are given. Colours are taken in the map's order, so equal palettes give equal
 * text, which Painter relies on as a key for its handles.
 */
#include "baker/palette_css.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace baker {
namespace {

// "#rgb", "#rrggbb" or "#rrggbbaa" as three channels (alpha kept apart).
std::array<int, 3> channels(const std::string& colour, std::string& alpha) {
  std::string digits = colour.substr(1);
  // Each short digit is doubled: "#fa3" becomes "ffaa33".
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  alpha = digits.size() == 8 ? digits.substr(6) : "";
  return {std::stoi(digits.substr(0, 2), nullptr, 16), std::stoi(digits.substr(2, 2), nullptr, 16),
          std::stoi(digits.substr(4, 2), nullptr, 16)};
}

template <typename Change>
std::string recoloured(const std::string& colour, Change change) {
  std::string alpha;
  const auto c = channels(colour, alpha);
  // Clamped so that each channel prints as two digits. A channel of 200 shaded by 0.78 gives 156,
  // or "9c".
  const auto at = [&](int i) { return std::clamp(static_cast<int>(std::lround(change(c[i]))), 0, 255); };
  return fmt::format("#{:02x}{:02x}{:02x}{}", at(0), at(1), at(2), alpha);
}

void rule(std::string& css, const std::string& selector, const char* property, const std::string& colour) {
  // A user stylesheet gives way to the sheet's own rules unless it is important.
  css += fmt::format(".{} {{ {}: {} !important }}\n", selector, property, colour);
}

}  // namespace

std::string shaded(const std::string& colour, double factor) {
  return recoloured(colour, [factor](int c) { return c * factor; });
}

std::string lightened(const std::string& colour, double share) {
  // A channel of 55 with a share of 0.3 gives 55 + 200 * 0.3 = 115, and 255 stays as it is.
  return recoloured(colour, [share](int c) { return c + (255 - c) * share; });
}

std::string paletteCss(const Colours& colours) {
  std::string css;
  for (const auto& [name, colour] : colours) {
    rule(css, name, "fill", colour);
    rule(css, name + "-line", "stroke", colour);
    // A hyphenated name such as "skin-shade" is itself a variant, so nothing further is derived
    // from it.
    if (name.find('-') != std::string::npos) continue;
    if (!colours.contains(name + "-shade")) rule(css, name + "-shade", "fill", shaded(colour, kShadeFactor));
    if (!colours.contains(name + "-light")) rule(css, name + "-light", "fill", lightened(colour, kLightShare));
  }
  return css;
}

}  // namespace baker
