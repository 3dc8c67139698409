/*
 * Turns six or eight hex digits into a colour, or into nothing when the length or a digit is
 * wrong.
 */
#include "engine/color.h"

#include <charconv>
#include <cstdint>

namespace engine {

std::optional<Color> Color::fromHex(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::uint32_t rgba = 0;
  const char* const end = digits.data() + digits.size();
  if (std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
  // Six digits get full alpha: ff8000 becomes ff8000ff, giving red 1, green 128/255 and blue 0.
  if (digits.size() == 6) rgba = rgba << 8 | 0xff;
  const auto channel = [rgba](int shift) { return static_cast<float>(rgba >> shift & 0xff) / 255; };
  return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace engine
