/*
 * Checks and folds UTF-8 text. codePoints, isCleanText, isPrintableText and foldCase all go
 * through decodeAll, which gives up on the whole text at the first malformed sequence. foldCase
 * then maps each code point with lower and writes it back with encode. isKeyName needs no
 * decoding, since it admits ASCII bytes only.
 */
#include "backend/text_rules.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace backend {
namespace {

constexpr std::size_t kMaxKeyName = 64;

// Decodes one code point at `at`, advancing it; none for a malformed sequence.
std::optional<char32_t> decode(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0;
  // The least code point that needs this length. It exposes overlong forms: the bytes C0 AF decode
  // to 0x2F, which is below 0x80 and so is refused.
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte (80 to BF) in lead position, or a lead of F8 and above.
    return std::nullopt;
  }
  // Must come before the loop, which would otherwise read past the end of a sequence cut short.
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 shifted by six plus
    // 0x29 gives U+00E9.
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  at += length;
  return value;
}

std::optional<std::vector<char32_t>> decodeAll(std::string_view text) {
  std::vector<char32_t> points;
  // The loop has no step of its own: decode moves `at` on by one to four bytes whenever it
  // succeeds.
  for (std::size_t at = 0; at < text.size();) {
    const auto point = decode(text, at);
    if (!point) return std::nullopt;
    points.push_back(*point);
  }
  return points;
}

// Does no checking; it relies on `point` coming from decode, so that surrogates and values above
// 0x10FFFF do not occur.
void encode(char32_t point, std::string& out) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

bool isControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

bool inRange(char32_t point, char32_t first, char32_t last) { return point >= first && point <= last; }

// Lower case for the scripts with letter case that players write most: Latin, Greek, Cyrillic and the full-width
// Latin letters. Scripts without case fold to themselves.
char32_t lower(char32_t p) {
  // 0xD7 is the multiplication sign, which stands among the accented capitals but has no lower
  // case.
  if (inRange(p, U'A', U'Z') || (inRange(p, 0xC0, 0xDE) && p != 0xD7)) return p + 0x20;
  // In these ranges the even code point folds to the next one, U+0100 to U+0101; in those of the
  // next line the odd one does, U+0139 to U+013A.
  if ((inRange(p, 0x100, 0x137) || inRange(p, 0x14A, 0x177)) && p % 2 == 0) return p + 1;
  if ((inRange(p, 0x139, 0x148) || inRange(p, 0x179, 0x17E)) && p % 2 == 1) return p + 1;
  // This capital's small letter lies far away, in the Latin-1 block.
  if (p == 0x178) return 0xFF;
  if (inRange(p, 0x391, 0x3A9) && p != 0x3A2) return p + 0x20;
  if (inRange(p, 0x410, 0x42F)) return p + 0x20;
  // These Cyrillic capitals stand before the basic alphabet and their small letters after it,
  // hence the wider step: U+0401 gives U+0451.
  if (inRange(p, 0x400, 0x40F)) return p + 0x50;
  if (inRange(p, 0xFF21, 0xFF3A)) return p + 0x20;
  return p;
}

}  // namespace

std::optional<std::size_t> codePoints(std::string_view utf8) {
  const auto points = decodeAll(utf8);
  if (!points) return std::nullopt;
  return points->size();
}

// Empty text passes, here and in isPrintableText; callers that need content test for it
// themselves.
bool isCleanText(std::string_view utf8) {
  const auto points = decodeAll(utf8);
  return points && std::ranges::find(*points, U'\0') == points->end();
}

bool isPrintableText(std::string_view utf8) {
  const auto points = decodeAll(utf8);
  return points && std::ranges::none_of(*points, isControl);
}

// Malformed text folds to the empty string, so check the text before relying on its folded form.
std::string foldCase(std::string_view utf8) {
  std::string folded;
  for (const char32_t point : decodeAll(utf8).value_or(std::vector<char32_t>{})) encode(lower(point), folded);
  return folded;
}

bool isKeyName(std::string_view name) {
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  };
  return !name.empty() && name.size() <= kMaxKeyName && std::ranges::all_of(name, allowed);
}

}  // namespace backend
