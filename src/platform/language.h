#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The platform's language numbers, as the preference "Launguage" stores them. Chinese without a script is what
// a system may report; the game itself is never set to it.
enum class Language : int {
  Chinese = 6,
  English = 10,
  Japanese = 22,
  Korean = 23,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
};

// "English", "ChineseSimplified", ...: also the attribute names of the translation table.
std::string_view languageName(Language language);
std::optional<Language> languageNamed(std::string_view name);
std::optional<Language> languageNumbered(int number);

// A POSIX locale name ("ko_KR.UTF-8", "zh_TW", "zh_Hant_HK", "C") as a language; any other language is English.
Language languageOfLocale(std::string_view locale);

// The language of the messages locale, looked up as the C library does: LC_ALL, then LC_MESSAGES, then LANG;
// an empty variable is skipped.
Language systemLanguage();

}  // namespace platform
