#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace engine::text {
namespace {

TEST(Utf8, InvalidBytesBecomeOneMarkPerMaximalSubpart) {
  constexpr char32_t X = kReplacementMark;
  struct Case {
    const char* bytes;
    std::u32string expected;
  } cases[] = {
      {"plain", U"plain"},
      {"\xea\xb0\x80\xe3\x81\x82\xf0\x9f\x8e\x81", U"\uac00\u3042\U0001f381"},
      {"a\xff"
       "b",
       {U'a', X, U'b'}},  // a byte that never starts a character
      {"a\x80"
       "b",
       {U'a', X, U'b'}},  // a stray continuation byte
      {"\xe2\x82", {X}},  // cut off at the end
      {"\xe2\x82"
       "a",
       {X, U'a'}},                         // cut off before another character
      {"\xc0\xaf", {X, X}},                // an overlong form: neither byte can begin one
      {"\xe0\x80\x80", {X, X, X}},         // an overlong three-byte form
      {"\xed\xa0\x80", {X, X, X}},         // a surrogate
      {"\xf4\x90\x80\x80", {X, X, X, X}},  // past U+10FFFF
      {"\xf0\x9f\x8e"
       "\xea\xb0\x80",
       {X, U'\uac00'}},  // a four-byte character missing its last byte
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.bytes;
}

}  // namespace
}  // namespace engine::text
