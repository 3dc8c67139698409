/*
 * Turns attribute text into typed values through one FieldText specialisation per kind of type.
 * Numbers and both halves of a Vec2 go through parseNumber, and ComponentClass calls parse when a
 * field is set.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

// How a template's attribute text becomes a field's value. Each parse throws std::invalid_argument with a
// short reason; the loader adds the file, line and field. Specialise FieldText<T> for further types.
template <class T>
struct FieldText;

namespace detail {
// The whole text must be one number. std::from_chars skips no leading space and accepts no plus
// sign, so " 5" and "+5" throw.
template <class T>
T parseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error == std::errc::result_out_of_range)
    throw std::invalid_argument("\"" + std::string(text) + "\" is out of range");
  // Parsing "12px" succeeds with 12 but stops at the p, so comparing stop with end is what rejects
  // it.
  if (error != std::errc{} || stop != end || text.empty())
    throw std::invalid_argument("\"" + std::string(text) + "\" is not a number");
  return value;
}
}  // namespace detail

// bool is left out because std::from_chars has no overload for it; it has its own specialisation.
template <class T>
requires(std::integral<T> || std::floating_point<T>) && (!std::same_as<T, bool>)struct FieldText<T> {
  static T parse(std::string_view text) { return detail::parseNumber<T>(text); }
};

template <>
struct FieldText<bool> {
  static bool parse(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw std::invalid_argument("\"" + std::string(text) + "\" is neither true nor false");
  }
};

template <>
struct FieldText<std::string> {
  static std::string parse(std::string_view text) { return std::string(text); }
};

// "x y"
template <>
struct FieldText<Vec2> {
  static Vec2 parse(std::string_view text) {
    const auto space = text.find(' ');
    try {
      // Splits at the first space: "3 4" gives 3 and 4, while a second space stays in the y part
      // and makes it fail. The empty catch lets a bad half end in the same error as a missing
      // space, quoting the full text.
      if (space != std::string_view::npos)
        return {detail::parseNumber<double>(text.substr(0, space)),
                detail::parseNumber<double>(text.substr(space + 1))};
    } catch (const std::invalid_argument&) {
    }
    throw std::invalid_argument("\"" + std::string(text) + "\" is not \"x y\"");
  }
};

// "#rrggbb" or "#rrggbbaa"
template <>
struct FieldText<Color> {
  static Color parse(std::string_view text) {
    if (text.starts_with('#'))
      if (auto color = Color::fromHex(text.substr(1))) return *color;
    throw std::invalid_argument("\"" + std::string(text) + "\" is not a colour #rrggbb or #rrggbbaa");
  }
};

// False for a type without a specialisation, as the primary template is only declared;
// ComponentClass::field turns that into a compile-time error.
template <class T>
concept TextField = requires(std::string_view text) {
  { FieldText<T>::parse(text) } -> std::convertible_to<T>;
};

}  // namespace engine
