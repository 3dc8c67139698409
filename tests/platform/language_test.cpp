/*
 * Pins down how a locale string becomes one of the game's languages, which environment variable
 * decides the system language, and how languages are found by name and number. The test of the
 * environment sets three variables for the whole process before each row, and its last row leaves
 * them unset.
 */
#include "platform/language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace platform {
namespace {

// The language code is compared whole and in any case, so kok_IN is not taken for ko. For Chinese
// a script goes before the region: zh_Hans_HK is Simplified although zh_HK is Traditional.
TEST(Language, OfLocale) {
  const struct {
    const char* locale;
    Language language;
  } cases[] = {
      {"ko_KR.UTF-8", Language::Korean},
      {"ko", Language::Korean},
      {"ja_JP.eucJP", Language::Japanese},
      {"zh", Language::Chinese},
      {"zh.UTF-8", Language::Chinese},
      {"zh_CN.UTF-8", Language::ChineseSimplified},
      {"zh_SG", Language::ChineseSimplified},
      {"zh_TW.UTF-8", Language::ChineseTraditional},
      {"zh_HK", Language::ChineseTraditional},
      {"zh_MO", Language::ChineseTraditional},
      {"zh-Hant", Language::ChineseTraditional},
      {"zh_Hans_HK", Language::ChineseSimplified},
      {"ZH_tw", Language::ChineseTraditional},
      {"en_US.UTF-8", Language::English},
      {"fr_FR.UTF-8", Language::English},
      {"kok_IN", Language::English},
      {"C", Language::English},
      {"POSIX", Language::English},
      {"", Language::English},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(languageOfLocale(c.locale), c.language) << c.locale;
  }
}

// The first variable that is set and not empty wins, so an empty LC_ALL gives way to LC_MESSAGES.
TEST(Language, SystemLanguageFollowsTheLocaleVariablesInOrder) {
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    Language language;
  } cases[] = {
      {"ja_JP", "ko_KR", "zh_TW", Language::Japanese},
      {"", "ko_KR", "zh_TW", Language::Korean},
      {nullptr, nullptr, "zh_TW", Language::ChineseTraditional},
      {nullptr, nullptr, nullptr, Language::English},
  };
  for (const auto& c : cases) {
    const auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    set("LC_ALL", c.all);
    set("LC_MESSAGES", c.messages);
    set("LANG", c.lang);
    EXPECT_EQ(systemLanguage(), c.language) << (c.lang ? c.lang : "unset");
  }
}

TEST(Language, NamesAndNumbersAreThoseTheGameStores) {
  EXPECT_EQ(static_cast<int>(Language::English), 10);
  EXPECT_EQ(languageNamed("ChineseTraditional"), Language::ChineseTraditional);
  EXPECT_EQ(languageName(Language::Korean), "Korean");
  EXPECT_EQ(languageNumbered(40), Language::ChineseSimplified);
  // A number or name without a language gives nothing rather than a default, and names must match
  // in case.
  EXPECT_EQ(languageNumbered(0), std::nullopt);
  EXPECT_EQ(languageNamed("korean"), std::nullopt);
}

}  // namespace
}  // namespace platform
