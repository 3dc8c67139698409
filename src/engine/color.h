/*
 * A colour as four floats, opaque white by default, with tinting, blending and a few named
 * constants. Nothing here clamps a channel to 0..1.
 */
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // "rrggbb" or "rrggbbaa", without a leading mark.
  static std::optional<Color> fromHex(std::string_view digits);

  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Tints channel by channel, alpha included, so multiplying by kWhite changes nothing.
  constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  bool operator==(const Color&) const = default;
};

// Share 0 gives `from` and 1 gives `to`; black to white at 0.25 gives 0.25 in red, green and blue.
constexpr Color mix(const Color& from, const Color& to, float share) {
  return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share, from.b + (to.b - from.b) * share,
          from.a + (to.a - from.a) * share};
}

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 0.88f, 0.2f, 1};

}  // namespace engine
