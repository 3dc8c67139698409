/*
 * Checks which bracketed codes parseMarkup takes out and what colour and weight it gives the
 * characters that remain. Every test goes through show, which decodes and parses a string and
 * splits the result so that text, colours and weights can be compared separately.
 */
#include "engine/text/markup.h"

#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace engine::text {
namespace {

constexpr std::nullopt_t kLabels = std::nullopt;  // the label's own colour
constexpr Color kRedCode{1, 0, 0, 1};
constexpr Color kCyanCode{0, 1, 0xf5 / 255.0f, 1};

// The three run in parallel: the same index in each describes the same character.
struct Shown {
  std::u32string text;
  std::vector<std::optional<Color>> colours;
  std::vector<bool> bold;
};

Shown show(const char* source, bool bold = false) {
  Shown shown;
  for (const StyledChar& c : parseMarkup(decodeUtf8(source), bold)) {
    shown.text.push_back(c.code);
    shown.colours.push_back(c.color);
    shown.bold.push_back(c.bold);
  }
  return shown;
}

TEST(Markup, CodesAreTakenOutAndWhatIsNoCodeStays) {
  // A colour code has exactly six or eight hexadecimal digits in either case; five, seven or nine
  // digits, or a g among them, leave the text as it is. In the last case the outer brackets stay
  // although the code inside them is taken out.
  struct Case {
    const char* source;
    std::u32string shown;
  } cases[] = {
      {"[FF0000]red", U"red"},
      {"[ff0000ff]red", U"red"},
      {"[b]14 Stage [/b][00FF00]7/10", U"14 Stage 7/10"},
      {"[-]a", U"a"},
      {"Merge [7/5]", U"Merge [7/5]"},
      {"[FF0000][4/5]", U"[4/5]"},
      {"[Lv 3]", U"[Lv 3]"},
      {"[12345]", U"[12345]"},
      {"[1234567]", U"[1234567]"},
      {"[123456789]", U"[123456789]"},
      {"[ff00gg]", U"[ff00gg]"},
      {"[B]", U"[B]"},  // a grade letter, not bold
      {"[", U"["},
      {"a]b[", U"a]b["},
      {"[[ff0000]x]", U"[x]"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.source).text, c.shown) << c.source;
}

TEST(Markup, ColoursStackAndGoBack) {
  // Each colour is pushed and each [-] pops one: d returns to red and e to the label's colour. The
  // third [-] finds nothing to pop and changes nothing.
  const Shown shown = show("a[FF0000]b[00FFF5]c[-]d[-]e[-]f");
  const std::vector<std::optional<Color>> expected{kLabels, kRedCode, kCyanCode, kRedCode, kLabels, kLabels};
  EXPECT_EQ(shown.text, U"abcdef");
  EXPECT_EQ(shown.colours, expected);
}

TEST(Markup, EightDigitsCarryAlpha) {
  const Shown shown = show("[ff000080]x");
  ASSERT_TRUE(shown.colours[0]);
  EXPECT_NEAR(shown.colours[0]->a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(shown.colours[0]->withAlpha(1), kRedCode);
}

TEST(Markup, BoldEndsAtTheLabelsOwnWeight) {
  EXPECT_EQ(show("a[b]b[/b]c").bold, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(show("a[b]b[/b]c", true).bold, (std::vector<bool>{true, true, true}));
}

TEST(Markup, EscapedTextShowsItsCodesAsWritten) {
  const std::string typed = "[ff0000]fake [-]notice [b]";
  const Shown shown = show(escapeMarkup(typed).c_str());
  // Escaped text may carry U+2060, the invisible word joiner, which parsing leaves in, so it is
  // dropped before comparing.
  std::u32string visible;
  for (char32_t c : shown.text)
    if (c != U'\u2060') visible.push_back(c);
  EXPECT_EQ(visible, decodeUtf8(typed));
  for (const auto& c : shown.colours) EXPECT_EQ(c, kLabels);
}

}  // namespace
}  // namespace engine::text
