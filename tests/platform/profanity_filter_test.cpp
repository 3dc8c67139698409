/*
 * Checks the word filter against the shipped list, with texts it must refuse and harmless ones it
 * must let through, and then checks that a faulty list is reported with the line at fault. The
 * first test depends on the shipped file as well as on the code, so an edit of that list can
 * change its outcome. The second builds its lists from short texts, one mistake in each.
 */
#include "platform/profanity_filter.h"

#include <gtest/gtest.h>

#include "shipped_resources.h"

namespace platform {
namespace {

TEST(ProfanityFilter, RefusesListedWordsAndAllowsHarmlessOnesThatContainThem) {
  const auto filter = ProfanityFilter::load(shippedResources() / "Text" / "profanity.txt");
  const struct {
    const char* text;
    bool refused;
  } cases[] = {
      // English: whole words (camel-case parts too), any case, fullwidth folded; a starred word also begins
      // longer ones.
      {"fuck", true},
      {"WhatTheFuck", true},
      {"whatthefuck", false},
      {"NiceAssassin", false},
      {"what the FUCK!", true},
      {"Fucking_Hero", true},
      {"ｆｕｃｋ", true},
      {"shit2", true},
      {"bull shit", true},
      {"Scunthorpe", false},
      {"shitake", false},
      {"assassin", false},
      {"classic bass", false},
      {"Dickens", false},
      {"therapist", false},
      {"grape", false},
      {"Cockburn", false},
      {"Penistone", false},
      // Korean: anywhere in the text, across blanks and punctuation, unless inside a harmless word.
      {"씨발", true},
      {"씨 발", true},
      {"씨.발놈아", true},
      {"시발", true},
      {"시발점", false},
      {"서울시발역", false},
      {"시발점 시발", true},
      {"개새끼", true},
      {"새끼 고양이", false},
      {"껌을 씹다", false},
      {"보지", true},
      {"xx 보지", true},
      {"보지마", false},
      {"탐험가", false},
      // Japanese.
      {"死ね", true},
      {"しね", true},
      {"よしねこ", false},
      {"チンコ", true},
      {"パチンコ", false},
      {"パチンコ チンコ", true},
      {"まんこ", true},
      // Simplified and Traditional Chinese.
      {"操你妈", true},
      {"傻 逼", true},
      {"体操", false},
      {"操作员", false},
      {"日本", false},
      {"幹你娘", true},
      {"幹嘛", false},
      {"他媽的", true},
      {"雞巴", true},
      // Neither words nor bad bytes.
      {"", false},
      {"Hero 123", false},
      {"\xff\xfe", true},
  };
  // A harmless word excuses only the match inside it: 시발점 passes, but 시발점 시발 is refused for its
  // second word. Text that is not valid UTF-8 is refused as well.
  for (const auto& c : cases) {
    EXPECT_EQ(filter.containsForbidden(c.text), c.refused) << c.text;
  }
  // The length 5 keeps the zero byte inside the text, where it is enough for a refusal.
  EXPECT_TRUE(filter.containsForbidden(std::string("ok\0ok", 5)));
  EXPECT_FALSE(filter.containsForbidden(std::string(ProfanityFilter::kMaxCheckedBytes, 'a')));
  // At the limit a text is still checked and passes. One byte more is refused, although the
  // letters are the same.
  EXPECT_TRUE(filter.containsForbidden(std::string(ProfanityFilter::kMaxCheckedBytes + 1, 'a')));
}

TEST(ProfanityFilter, AFaultyListNamesItsLine) {
  const struct {
    const char* list;
    const char* where;
  } cases[] = {
      {"fuck\n", "line 1"},           {"[words]\n\n[bad]\n", "line 3"},
      {"[words]\n=fuck\n", "line 2"}, {"[words]\n!fuck*\n", "line 2"},
      {"[words]\n씨발\n", "line 2"},  {"[words]\nf u\n", "line 2"},
      {"[terms]\n씨발*\n", "line 2"}, {"[terms]\n씨 발\n", "line 2"},
      {"[terms]\n!\n", "line 2"},     {"[terms]\n씨발\n!시발점\n", "line 3"},
      {"[terms]\n\xff\n", "line 2"},
  };
  for (const auto& c : cases) {
    try {
      ProfanityFilter::parse(c.list, "list.txt");
      ADD_FAILURE() << "accepted " << c.list;
    } catch (const ProfanityListError& error) {
      EXPECT_NE(std::string(error.what()).find(std::string("list.txt ") + c.where), std::string::npos) << error.what();
    }
  }
  // A missing list is an error of the same type and not an empty list that would let everything
  // through.
  EXPECT_THROW(ProfanityFilter::load("no-such-list.txt"), ProfanityListError);
}

}  // namespace
}  // namespace platform
