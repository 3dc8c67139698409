/*
 * Converts between languages, their names and numbers, and POSIX locale names. The three name and
 * number lookups share one table, while a locale is cut into lowercase parts whose first names the
 * language; only for Chinese do the later parts matter.
 */
#include "platform/language.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// A language added to the enum needs an entry here too: without one its name comes out as
// "English" and it cannot be found by name or number.
constexpr std::array<std::pair<Language, std::string_view>, 6> kNames{{
    {Language::Chinese, "Chinese"},
    {Language::English, "English"},
    {Language::Japanese, "Japanese"},
    {Language::Korean, "Korean"},
    {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"},
}};

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    // Changes ASCII letters only, so the result does not depend on the C locale as tolower's
    // would.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return out;
}

// "zh_Hant_TW.UTF-8@x" → {"zh", "hant", "tw"}: the codeset and modifier say nothing of the language.
std::vector<std::string> localeParts(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> parts;
  while (!locale.empty()) {
    const std::size_t cut = locale.find_first_of("_-");
    parts.push_back(lowered(locale.substr(0, cut)));
    locale = cut == std::string_view::npos ? std::string_view() : locale.substr(cut + 1);
  }
  return parts;
}

Language chineseOf(const std::vector<std::string>& parts) {
  constexpr std::array kTraditionalRegions{"tw", "hk", "mo"};
  constexpr std::array kSimplifiedRegions{"cn", "sg", "my"};
  const auto has = [&parts](const auto& names) {
    // Skips the language itself at index 0, so parts must not be empty; languageOfLocale calls
    // this only after finding "zh" there.
    return std::any_of(parts.begin() + 1, parts.end(), [&names](const std::string& part) {
      return std::find(names.begin(), names.end(), part) != names.end();
    });
  };
  // A script, where given, decides before the region: zh_Hans_HK is written in simplified characters.
  if (has(std::array{"hant"})) return Language::ChineseTraditional;
  if (has(std::array{"hans"})) return Language::ChineseSimplified;
  if (has(kTraditionalRegions)) return Language::ChineseTraditional;
  if (has(kSimplifiedRegions)) return Language::ChineseSimplified;
  return Language::Chinese;
}

}  // namespace

std::string_view languageName(Language language) {
  for (const auto& [known, name] : kNames) {
    if (known == language) return name;
  }
  return "English";
}

std::optional<Language> languageNamed(std::string_view name) {
  for (const auto& [language, known] : kNames) {
    if (known == name) return language;
  }
  return std::nullopt;
}

// Checks a number before it becomes a Language: 23 gives Korean, 24 gives nullopt.
std::optional<Language> languageNumbered(int number) {
  for (const auto& [language, name] : kNames) {
    if (static_cast<int>(language) == number) return language;
  }
  return std::nullopt;
}

Language languageOfLocale(std::string_view locale) {
  const std::vector<std::string> parts = localeParts(locale);
  // An empty name, or one such as ".UTF-8" with nothing before the codeset, has no parts; parts[0]
  // must not be read then.
  if (parts.empty()) return Language::English;
  if (parts[0] == "ko") return Language::Korean;
  if (parts[0] == "ja") return Language::Japanese;
  if (parts[0] == "zh") return chineseOf(parts);
  return Language::English;
}

Language systemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set decides, even if its language is not known: LC_ALL=C gives
    // English although LANG is ko_KR.
    if (value != nullptr && *value != '\0') return languageOfLocale(value);
  }
  return Language::English;
}

}  // namespace platform
