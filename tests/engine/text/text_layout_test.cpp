#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace engine::text {
namespace {

// Round numbers that make every expected line easy to work out: ASCII is half as wide as the size, anything
// else as wide as the size; a line is as tall as the size.
class EvenMetrics final : public FontMetrics {
 public:
  LineMetrics line(const FontSpec& font) override { return {font.pixelSize * 4 / 5, font.pixelSize}; }
  int advance(const FontSpec& font, char32_t code) override {
    return code < 0x80 ? font.pixelSize / 2 : font.pixelSize;
  }
  int kerning(const FontSpec&, char32_t, char32_t) override { return 0; }
};

std::vector<StyledChar> styled(const char* source) { return parseMarkup(decodeUtf8(source), false); }

LayoutOptions inBox(Overflow overflow, int width, int height = 0, Script script = Script::Korean) {
  LayoutOptions options;
  options.font = {script, false, 20};
  options.overflow = overflow;
  options.width = width;
  options.height = height;
  return options;
}

LayoutOptions wrapped(int width, Script script = Script::Korean) {
  return inBox(Overflow::ResizeHeight, width, 0, script);
}

std::vector<std::u32string> linesOf(const char* source, const LayoutOptions& options) {
  EvenMetrics metrics;
  const auto text = styled(source);
  std::vector<std::u32string> lines;
  for (const LaidLine& line : layOutText(text, options, metrics).lines) {
    std::u32string shown;
    for (std::size_t i = line.begin; i < line.end; ++i) shown.push_back(text[i].code);
    lines.push_back(shown);
  }
  return lines;
}

using Lines = std::vector<std::u32string>;

TEST(Wrapping, EachLanguageBreaksWhereItsReadersExpect) {
  struct Case {
    const char* text;
    Script script;
    int width;
    Lines expected;
  } cases[] = {
      // English at spaces; the space at the end of a line takes no room.
      {"hello world again", Script::Korean, 100, {U"hello", U"world", U"again"}},
      // Korean keeps its words whole, although the syllables could be broken between.
      {"우리 탐험대는 항해한다", Script::Korean, 100, {U"우리", U"탐험대는", U"항해한다"}},
      {"항해 일지 21일째..우리 탐험대는", Script::Korean, 200, {U"항해 일지", U"21일째..우리", U"탐험대는"}},
      // Japanese breaks between any two kana, but no line starts with a small kana or a prolonged mark.
      {"あいうえおか", Script::Japanese, 60, {U"あいう", U"えおか"}},
      {"あいうぇおか", Script::Japanese, 60, {U"あい", U"うぇお", U"か"}},
      {"あいうーおか", Script::Japanese, 60, {U"あい", U"うーお", U"か"}},
      // Chinese breaks between ideographs, but a comma stays with the character before it.
      {"我们一起去海边玩吧", Script::SimplifiedChinese, 80, {U"我们一起", U"去海边玩", U"吧"}},
      {"你好，世界", Script::TraditionalChinese, 40, {U"你", U"好，", U"世界"}},
      // A word wider than the line is cut at the edge.
      {"abcdefghijkl", Script::Korean, 50, {U"abcde", U"fghij", U"kl"}},
      // Explicit breaks always start a line; an empty line stays.
      {"ab\n\ncd", Script::Korean, 100, {U"ab", U"", U"cd"}},
      // Codes take no room.
      {"[ff0000]hello[-] [b]world[/b]", Script::Korean, 100, {U"hello", U"world"}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesOf(c.text, wrapped(c.width, c.script)), c.expected) << c.text;
}

TEST(Wrapping, ResizingFreelyKeepsToExplicitBreaks) {
  LayoutOptions options = wrapped(10);
  options.overflow = Overflow::ResizeFreely;
  EXPECT_EQ(linesOf("hello world\r\nagain", options), (Lines{U"hello world", U"again"}));
}

TEST(Measure, TheBoxFollowsTheOverflowMode) {
  EvenMetrics metrics;
  LayoutOptions options = inBox(Overflow::ResizeFreely, 0);
  options.lineSpacing = 5;
  const auto text = styled("abc\nabcdef");

  TextLayout laid = layOutText(text, options, metrics);
  EXPECT_EQ(laid.width, 60);
  EXPECT_EQ(laid.height, 20 + 5 + 20);

  options.overflow = Overflow::ResizeHeight;
  options.width = 40;  // "abcdef" wraps: three lines
  laid = layOutText(text, options, metrics);
  EXPECT_EQ(laid.width, 40);
  EXPECT_EQ(laid.height, 3 * 20 + 2 * 5);

  options.overflow = Overflow::Clamp;
  options.height = 50;  // room for two lines
  laid = layOutText(text, options, metrics);
  EXPECT_EQ(laid.lines.size(), 2u);
  EXPECT_EQ(laid.height, 50);
  EXPECT_EQ(laid.textHeight, 45);
}

TEST(Measure, LinesAlignInTheirBox) {
  EvenMetrics metrics;
  LayoutOptions options = inBox(Overflow::Clamp, 100, 100);
  const auto text = styled("ab");
  struct Case {
    HorizontalAlign align;
    VerticalAlign verticalAlign;
    int x, baseline;
  } cases[] = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0, 16},
      {HorizontalAlign::Centre, VerticalAlign::Middle, 40, 40 + 16},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 80, 80 + 16},
  };
  for (const Case& c : cases) {
    options.align = c.align;
    options.verticalAlign = c.verticalAlign;
    const TextLayout laid = layOutText(text, options, metrics);
    ASSERT_EQ(laid.glyphs.size(), 2u);
    EXPECT_EQ(laid.glyphs[0].x, c.x);
    EXPECT_EQ(laid.glyphs[1].x, c.x + 10);
    EXPECT_EQ(laid.glyphs[0].baseline, c.baseline);
  }
}

TEST(Clamp, WithoutWrappingALineIsCutAtTheEdge) {
  EvenMetrics metrics;
  LayoutOptions options = inBox(Overflow::Clamp, 45, 20);
  options.wrap = false;
  const TextLayout laid = layOutText(styled("abcdefgh"), options, metrics);
  ASSERT_EQ(laid.lines.size(), 1u);
  EXPECT_EQ(laid.lines[0].end, 4u);
  EXPECT_EQ(laid.glyphs.size(), 4u);
}

TEST(Shrink, TheLargestSizeThatFitsIsUsed) {
  EvenMetrics metrics;
  // One line: 15 characters of half the size must fit in 100, so the size is at most 13.
  LayoutOptions options = inBox(Overflow::Shrink, 100, 20);
  options.wrap = false;
  EXPECT_EQ(layOutText(styled("abcdefghijklmno"), options, metrics).pixelSize, 13);

  // Wrapped into a box two lines of 20 high: 25 characters need two lines of 14 (size 14 or 15).
  options.wrap = true;
  options.height = 40;
  const TextLayout laid = layOutText(styled("abcdefghijklmnopqrstuvwxy"), options, metrics);
  EXPECT_EQ(laid.pixelSize, 15);
  EXPECT_EQ(laid.lines.size(), 2u);
  EXPECT_EQ(laid.width, 100);
  EXPECT_EQ(laid.height, 40);

  // Text that fits keeps its size.
  EXPECT_EQ(layOutText(styled("abc"), options, metrics).pixelSize, 20);
}

TEST(Shrink, StopsAtTheSmallestSizeAndCutsWhatStillDoesNotFit) {
  EvenMetrics metrics;
  const LayoutOptions options = inBox(Overflow::Shrink, 10, 10);
  const TextLayout laid = layOutText(styled("abcdefghijklmnopqrstuvwxyz"), options, metrics);
  EXPECT_EQ(laid.pixelSize, kSmallestShrunkSize);
  EXPECT_EQ(laid.lines.size(), 1u);
}

TEST(Typewriter, GlyphsCountTheCharactersShownNotTheCodes) {
  EvenMetrics metrics;
  const auto text = styled("[ff0000]ab[-] c");
  ASSERT_EQ(text.size(), 4u);
  const TextLayout laid = layOutText(text, wrapped(100), metrics);
  ASSERT_EQ(laid.glyphs.size(), 3u);  // the space has no ink
  EXPECT_EQ(laid.glyphs[0].character, 0u);
  EXPECT_EQ(laid.glyphs[1].character, 1u);
  EXPECT_EQ(laid.glyphs[2].character, 3u);
  EXPECT_EQ(laid.glyphs[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(laid.glyphs[2].color, std::nullopt);
}

}  // namespace
}  // namespace engine::text
