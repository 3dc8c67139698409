/*
 * Asks the line-breaking library for the break after each character, then takes back some of the
 * breaks it merely allows. lineBreaks is the entry point; the helpers before it classify
 * characters and translate the library's codes. Breaks the library demands pass through unchanged.
 */
#include "engine/text/line_breaks.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

namespace engine::text {
namespace {

bool isSpace(char32_t c) { return c == U' ' || c == 0x3000 || c == U'\t'; }

bool isHangul(char32_t c) {
  return (c >= 0xac00 && c <= 0xd7a3) || (c >= 0x1100 && c <= 0x11ff) || (c >= 0x3130 && c <= 0x318f) ||
         (c >= 0xa960 && c <= 0xa97f) || (c >= 0xd7b0 && c <= 0xd7ff);
}

// The characters that Japanese keeps off the start of a line: small kana and the prolonged sound mark.
bool isSmallKana(char32_t c) {
  constexpr char32_t kSmall[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
                                 0x308e, 0x3095, 0x3096, 0x30a1, 0x30a3, 0x30a5, 0x30a7, 0x30a9, 0x30c3,
                                 0x30e3, 0x30e5, 0x30e7, 0x30ee, 0x30f5, 0x30f6, 0x30fc};
  return std::find(std::begin(kSmall), std::end(kSmall), c) != std::end(kSmall) || (c >= 0x31f0 && c <= 0x31ff) ||
         (c >= 0xff67 && c <= 0xff70);
}

Break fromLibrary(char value) {
  switch (value) {
    case LINEBREAK_MUSTBREAK:
      return Break::Must;
    case LINEBREAK_ALLOWBREAK:
      return Break::Allowed;
    default:
      return Break::None;
  }
}

}  // namespace

std::vector<Break> lineBreaks(std::u32string_view text, Script script) {
  static std::once_flag initialised;
  // The library needs its tables set up before the first query; call_once does this one time even
  // when several threads lay out text together.
  std::call_once(initialised, init_linebreak);

  std::vector<char> raw(text.size());
  static_assert(sizeof(utf32_t) == sizeof(char32_t));
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), languageTagOf(script), raw.data());

  std::vector<Break> breaks(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    breaks[i] = fromLibrary(raw[i]);
    // Forced breaks stay, and the last character has no successor, so text[i + 1] below is in
    // range.
    if (breaks[i] != Break::Allowed || i + 1 == text.size()) continue;
    const char32_t before = text[i], after = text[i + 1];
    // Korean wraps whole words: a break that touches Hangul is kept only where a space precedes it.
    const bool insideKoreanWord = (isHangul(before) || isHangul(after)) && !isSpace(before);
    // In "가 나" a break after the space stays, while one inside "가나" or "A가" is withdrawn.
    if (insideKoreanWord || isSmallKana(after)) breaks[i] = Break::None;
  }
  return breaks;
}

}  // namespace engine::text
