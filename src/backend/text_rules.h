#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

// The number of code points, or none when the text is not well-formed UTF-8 (overlong forms and surrogates
// included).
std::optional<std::size_t> codePoints(std::string_view utf8);

// Well-formed UTF-8 without NUL.
bool isCleanText(std::string_view utf8);

// Well-formed UTF-8 without any control character (C0, DEL, C1).
bool isPrintableText(std::string_view utf8);

// The form in which two names that differ only in letter case are equal.
std::string foldCase(std::string_view utf8);

// Keys, statistic and currency names: 1 to 64 ASCII letters, digits, '_', '-' and '.'.
bool isKeyName(std::string_view name);

}  // namespace backend
