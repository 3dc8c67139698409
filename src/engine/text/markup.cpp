/*
 * Splits label text into characters that carry their colour and weight, consuming the bracketed
 * codes on the way. parseMarkup walks the text and asks codeAt at each '['; what codeAt does not
 * recognise is emitted as ordinary text. escapeMarkup works on raw UTF-8 and spoils codes so that
 * codeAt rejects them.
 */
#include "engine/text/markup.h"

#include <optional>

namespace engine::text {
namespace {

constexpr std::string_view kWordJoinerUtf8 = "\u2060";

struct Code {
  enum Kind { Colour, Back, Bold, Plain } kind;
  std::size_t length;  // in characters, brackets included
  Color color;
};

std::optional<Color> hexColour(std::u32string_view digits) {
  std::string ascii;
  for (const char32_t c : digits) {
    const bool hex = (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
    if (!hex) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  return Color::fromHex(ascii);
}

// The code that starts at text[0] == '[', if it is one.
std::optional<Code> codeAt(std::u32string_view text) {
  // The first ']' ends the candidate: in "[[b]" the outer bracket yields "[b", no code, so it is
  // shown and "[b]" is read next.
  const std::size_t close = text.find(U']');
  if (close == std::u32string_view::npos) return std::nullopt;
  const std::u32string_view inside = text.substr(1, close - 1);
  const std::size_t length = close + 1;
  if (inside == U"-") return Code{Code::Back, length, {}};
  if (inside == U"b") return Code{Code::Bold, length, {}};
  if (inside == U"/b") return Code{Code::Plain, length, {}};
  if (inside.size() != 6 && inside.size() != 8) return std::nullopt;
  if (const auto color = hexColour(inside)) return Code{Code::Colour, length, *color};
  return std::nullopt;
}

}  // namespace

std::vector<StyledChar> parseMarkup(std::u32string_view text, bool bold) {
  std::vector<StyledChar> result;
  result.reserve(text.size());
  // The bottom entry, no colour, is never popped, so back() is valid and a surplus [-] does
  // nothing.
  std::vector<std::optional<Color>> colours{std::nullopt};
  bool inBold = bold;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto code = text[i] == U'[' ? codeAt(text.substr(i)) : std::nullopt;
    if (!code) {
      result.push_back({text[i++], colours.back(), inBold});
      continue;
    }
    switch (code->kind) {
      case Code::Colour:
        colours.push_back(code->color);
        break;
      case Code::Back:
        if (colours.size() > 1) colours.pop_back();
        break;
      case Code::Bold:
        inBold = true;
        break;
      case Code::Plain:
        // Weight is not stacked: one [/b] ends however many [b] came before.
        inBold = bold;
        break;
    }
    i += code->length;
  }
  return result;
}

std::string escapeMarkup(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    result.push_back(c);
    // "[b]" then has a joiner before the b, which matches no code.
    if (c == '[') result += kWordJoinerUtf8;
  }
  return result;
}

}  // namespace engine::text
