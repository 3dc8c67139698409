#pragma once

#include <string_view>

namespace platform {

// Without the blanks, tabs and carriage returns at either end.
constexpr std::string_view trimmedBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Calls each(lineNumber, line) for every line of the text, numbered from 1 and trimmed.
template <typename Each>
void forEachLine(std::string_view text, Each each) {
  for (int lineNumber = 1; !text.empty(); ++lineNumber) {
    const std::size_t end = text.find('\n');
    each(lineNumber, trimmedBlanks(text.substr(0, end)));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}

}  // namespace platform
