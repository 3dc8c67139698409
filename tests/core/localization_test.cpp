/*
 * Loads small tables from text and checks how a Korean source finds its translation: by exact
 * comparison of its first hundred characters, with the Korean text itself as the fallback.
 */
#include "core/localization.h"

#include <gtest/gtest.h>

namespace quelbrine {
namespace {

const std::string kTable = R"(<localization>
  <text Korean="확인" English="OK" Japanese="はい"/>
  <other Korean="확인" English="Yes"/>
  <text Korean="취소" Japanese="キャンセル"/>
</localization>)";

TEST(Localization, LooksUpTheChosenLanguageAndFallsBackToKorean) {
  Localization english;
  ASSERT_TRUE(english.load("English", kTable));
  EXPECT_EQ(english.getString("확인"), "OK");  // the first of two equal keys wins
  // The entry exists but has no English text, so the Korean is shown.
  EXPECT_EQ(english.getString("취소"), "취소");
  EXPECT_EQ(english.getString("확인 "), "확인 ");  // exact comparison
  EXPECT_EQ(english.getString(""), "");

  Localization korean;
  ASSERT_TRUE(korean.load("Korean", kTable));
  // Nothing is kept for Korean, as the source is already the answer.
  EXPECT_EQ(korean.size(), 0u);
  EXPECT_EQ(korean.getString("확인"), "확인");
}

TEST(Localization, LongTextsAreFoundByTheirFirstHundredCharacters) {
  const std::string base(100, 'a');
  Localization english;
  ASSERT_TRUE(english.load("English", "<x><t Korean=\"" + base + "bbb\" English=\"long\"/></x>"));
  // The endings differ only after character 100, so both texts share one key.
  EXPECT_EQ(english.getString(base + "ccc"), "long");
  std::string hangul;
  for (int i = 0; i < 101; ++i) hangul += "가";
  // Characters are counted, not bytes: 101 syllables are 303 bytes, and the cut falls between two
  // syllables.
  EXPECT_EQ(Localization::keyOf(hangul).size(), 300u);  // 100 syllables of three bytes
}

TEST(Localization, AnEntryWithoutItsSourceEndsTheReading) {
  Localization english;
  // The load reports failure, yet the entry read before the faulty one stays usable.
  EXPECT_FALSE(english.load("English", R"(<x><t Korean="하나" English="one"/><t English="orphan"/></x>)"));
  EXPECT_EQ(english.getString("하나"), "one");
}

}  // namespace
}  // namespace quelbrine
