#pragma once

#include <cstdint>
#include <string_view>

namespace engine::text {

// Which face of the CJK family draws a label. The four faces share their Latin, kana and Hangul, so any of
// them shows any of the five languages; they differ in the shapes of the Han characters. Latin text uses the
// Korean face. The values are the faces' indices in the font collection.
enum class Script : std::uint8_t { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

constexpr int kScriptCount = 4;

// The face for a language name ("Japanese", "ChineseSimplified", "ChineseTraditional"; any other, Korean
// and English among them, gets the Korean face).
constexpr Script scriptForLanguage(std::string_view language) {
  if (language == "Japanese") return Script::Japanese;
  if (language == "ChineseSimplified") return Script::SimplifiedChinese;
  if (language == "ChineseTraditional") return Script::TraditionalChinese;
  return Script::Korean;
}

// The font family that holds the face, as fontconfig names it.
constexpr std::string_view familyOf(Script script) {
  switch (script) {
    case Script::Japanese:
      return "Noto Sans CJK JP";
    case Script::SimplifiedChinese:
      return "Noto Sans CJK SC";
    case Script::TraditionalChinese:
      return "Noto Sans CJK TC";
    case Script::Korean:
      break;
  }
  return "Noto Sans CJK KR";
}

// The language that the line breaker is told.
constexpr const char* languageTagOf(Script script) {
  switch (script) {
    case Script::Japanese:
      return "ja";
    case Script::SimplifiedChinese:
    case Script::TraditionalChinese:
      return "zh";
    case Script::Korean:
      break;
  }
  return "ko";
}

}  // namespace engine::text
