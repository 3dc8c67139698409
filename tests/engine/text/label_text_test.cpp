/*
 * Follows a LabelText from its markup string to the quads it writes into a draw list, and checks
 * where real sentences break with the real fonts. A label takes its text, style and number of
 * visible characters through setters; measuring or drawing it then reuses the last layout unless
 * something that moves glyphs has changed. That includes the pixel density of the GlyphCache,
 * which is set on the cache and not on the label. Results are read back as vertices, four to a
 * quad, as sizes, or as the count of layouts made.
 */
#include "engine/text/label_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/shared_fonts.h"
#include "engine/text/utf8.h"
#include "support/memory_texture.h"

namespace engine::text {
namespace {

class Label : public testing::Test {
 protected:
  support::MemoryTextureMaker maker;
  // Built from maker, so it must stay declared after it: members are initialised in order of
  // declaration and destroyed in reverse.
  GlyphCache glyphs{sharedFonts(), maker};

  // Draws into a fresh list, so that each call counts one frame alone. A visible glyph gives one
  // quad, or two with an outline (ring and fill); a blank gives none.
  std::size_t quadsDrawn(LabelText& label, Color tint = kWhite) {
    render::DrawList list;
    label.draw(list, Affine{}, tint);
    return list.vertices().size() / 4;
  }
};

LabelStyle outlined() {
  LabelStyle style;
  style.outline = 2;
  return style;
}

TEST_F(Label, TextThatHasNotChangedIsNotLaidOutAgain) {
  LabelText label(glyphs);
  label.setText("[b]14 Stage [/b][00FF00]7/10");
  label.setStyle(outlined());
  // Measuring and drawing share one layout: this call and all the draws before the check may count
  // only one between them.
  label.size();
  for (int frame = 0; frame < 3; ++frame) quadsDrawn(label);
  label.setText("[b]14 Stage [/b][00FF00]7/10");
  label.setStyle(outlined());
  label.setVisibleCharacters(3);  // a typewriter shows less without a new layout
  quadsDrawn(label);
  LabelStyle pressed = outlined();
  pressed.color = Color{0, 0.45f, 1, 1};  // nor does a button tinting its label
  pressed.outlineColor = kWhite;
  label.setStyle(pressed);
  quadsDrawn(label);
  EXPECT_EQ(label.layouts(), 1);

  // Each entry changes an input that glyph positions depend on. They all act on the same label, so
  // each starts from the state the one before it left.
  struct Change {
    const char* what;
    void (*apply)(LabelText&, GlyphCache&);
  } changes[] = {
      {"text", [](LabelText& l, GlyphCache&) { l.setText("[b]14 Stage [/b][00FF00]8/10"); }},
      {"font size",
       [](LabelText& l, GlyphCache&) {
         LabelStyle s = l.style();
         s.fontSize = 30;
         l.setStyle(s);
       }},
      {"width",
       [](LabelText& l, GlyphCache&) {
         LabelStyle s = l.style();
         // Overflow and box go in through a single setStyle, so together they cost one layout.
         s.overflow = Overflow::ResizeHeight;
         s.box = {80, 0};
         l.setStyle(s);
       }},
      {"pixel density", [](LabelText&, GlyphCache& g) { g.setPixelsPerUnit(2); }},
  };
  // One layout has been made by now. Each change must add exactly one more, and the second draw
  // after it shows that the new layout is kept.
  int expected = 1;
  for (const Change& change : changes) {
    change.apply(label, glyphs);
    quadsDrawn(label);
    quadsDrawn(label);
    EXPECT_EQ(label.layouts(), ++expected) << change.what;
  }
}

TEST_F(Label, OutlinesAreWrittenBeforeAnyFill) {
  LabelText label(glyphs);
  label.setText("ab");
  LabelStyle style = outlined();
  style.color = kYellow;
  label.setStyle(style);
  render::DrawList list;
  label.draw(list, Affine{});
  // Two glyphs give four quads: the rings of a and b, then their fills. In this order the ring of
  // b cannot cover the fill of a.
  ASSERT_EQ(list.vertices().size(), 4u * 4);
  for (int quad = 0; quad < 4; ++quad) EXPECT_EQ(list.vertices()[quad * 4].color, quad < 2 ? kInk : kYellow) << quad;
  EXPECT_EQ(list.runs().size(), 1u);  // one page: one run
}

TEST_F(Label, TheLabelsColourCodesAndTintColourTheGlyphs) {
  LabelText label(glyphs);
  label.setText("a[ff000080]b");
  LabelStyle style = outlined();
  style.color = kYellow;
  label.setStyle(style);
  // Returns one colour a quad, taken from its first vertex, in the order ring a, ring b, fill a,
  // fill b. The label is captured by reference, so a later call sees its new style.
  const auto colours = [&] {
    render::DrawList list;
    label.draw(list, Affine{}, kWhite.withAlpha(0.5f));
    std::vector<Color> each;
    for (std::size_t v = 0; v < list.vertices().size(); v += 4) each.push_back(list.vertices()[v].color);
    return each;
  };
  // The code's alpha 80 is hexadecimal for 128, about 0.502; under the half-transparent tint it
  // comes to about 0.251.
  const float half = 0.5f, coded = 128 / 255.0f;
  // Rings take the alpha of their glyph; the tint multiplies everything.
  EXPECT_EQ(colours(), (std::vector<Color>{kInk.withAlpha(half), kInk.withAlpha(coded * half), kYellow.withAlpha(half),
                                           Color{1, 0, 0, coded * half}}));
  style.color = kGreen;
  label.setStyle(style);
  // Only a, which has no code, follows the style's new colour; b keeps the red of its code.
  EXPECT_EQ(colours()[2], kGreen.withAlpha(half));
  EXPECT_EQ(colours()[3], (Color{1, 0, 0, coded * half}));
}

TEST_F(Label, ATypewriterShowsTheFirstCharacters) {
  LabelText label(glyphs);
  label.setText("[ff0000]ab[-] cd");
  label.setStyle(outlined());
  EXPECT_EQ(label.characterCount(), 5u);
  const std::size_t expected[] = {0, 1, 2, 2, 3, 4};  // glyphs (the blank has none) shown after n characters
  for (std::size_t n = 0; n <= 5; ++n) {
    label.setVisibleCharacters(n);
    // Every glyph shown is a ring and a fill: after 4 characters a, b and c are visible, which
    // makes 6 quads.
    EXPECT_EQ(quadsDrawn(label), 2 * expected[n]) << n;
  }
  label.showAllCharacters();
  EXPECT_EQ(quadsDrawn(label), 8u);
}

TEST_F(Label, InvalidUtf8ShowsAReplacementMark) {
  LabelText label(glyphs);
  label.setText("a\xff");
  EXPECT_EQ(label.characterCount(), 2u);
  EXPECT_EQ(quadsDrawn(label), 2u);
  LabelText valid(glyphs);
  valid.setText("a");
  EXPECT_GT(label.size().x, valid.size().x);
}

TEST_F(Label, TheBoxIsCentredOnTheOriginAndMeasuredInUnits) {
  LabelText label(glyphs);
  label.setText("Quests");
  LabelStyle style;
  style.fontSize = 17;
  label.setStyle(style);
  const Vec2 atOne = label.size();
  // The bounds are loose because the real font decides the exact size: six letters must at least
  // be wider than 34 units.
  EXPECT_GT(atOne.x, 17 * 2);
  EXPECT_GT(atOne.y, 17);

  // Glyph quads lie within the box (with the ink's own overhang allowed for).
  render::DrawList list;
  label.draw(list, Affine::of({100, 50}));
  for (const render::Vertex& v : list.vertices()) {
    // With the box centred on (100, 50), no vertex may be further from it than half the box, plus
    // 2 units for overhang.
    EXPECT_NEAR(v.x, 100, atOne.x / 2 + 2);
    EXPECT_NEAR(v.y, 50, atOne.y / 2 + 2);
  }

  // Moved to a fraction of a pixel, the glyphs still land on whole pixels.
  for (const double density : {1.0, 2.0}) {
    glyphs.setPixelsPerUnit(density);
    render::DrawList moved;
    label.draw(moved, Affine::of({100.3, 50.8}));
    for (const render::Vertex& v : moved.vertices()) {
      // Multiplying by the density turns units into pixels. At density 2, 100.5 units is pixel 201
      // and passes, while 100.3 would be 200.6 and fail.
      EXPECT_DOUBLE_EQ(v.x * density, std::round(v.x * density));
      EXPECT_DOUBLE_EQ(v.y * density, std::round(v.y * density));
    }
  }

  // At twice the density the glyphs have twice the pixels but the label keeps its size in units.
  glyphs.setPixelsPerUnit(2);
  EXPECT_NEAR(label.size().x, atOne.x, 1);
  EXPECT_NEAR(label.size().y, atOne.y, 1);
}

TEST_F(Label, ShrinkingReportsTheSizeUsed) {
  LabelText label(glyphs);
  label.setText("Choose the strongest hero");
  LabelStyle style;
  style.fontSize = 24;
  style.overflow = Overflow::Shrink;
  style.wrap = false;
  style.box = {180, 40};
  label.setStyle(style);
  EXPECT_LT(label.fontSizeShown(), 24);
  EXPECT_LE(label.textSize().x, 180);
  // In this mode the label reports its box as its size, however little of it the shrunken text
  // fills.
  EXPECT_EQ(label.size(), style.box);
}

TEST_F(Label, RealTextWrapsWithinItsWidthAtTheRightPlaces) {
  struct Case {
    Script script;
    const char* text;
    bool wordsOnly;  // lines end only where a space was
  } cases[] = {
      {Script::Korean,
       "항해 일지 45일째.. 엄청난 폭풍우를 만났다. 배는 미친듯이 요동치고 집채만한 파도들은 배를 삼키기 "
       "위해 사방으로 떨어지고 있었다.",
       true},
      {Script::Korean,
       "Day 45 of the log: a fearsome storm. The ship is tossed about and waves as big as houses fall "
       "on every side to swallow it.",
       true},
      {Script::Japanese,
       "航海日誌45日目……ものすごい嵐にあった。船はちょっとした波にもゆれ、ショックで皆がふるえている。", false},
      {Script::SimplifiedChinese,
       "航海日志第45天……我们遇到了可怕的暴风雨。船疯狂地摇晃，房子一样大的海浪从四面八方落下。", false},
  };
  constexpr int kWidth = 260;
  for (const Case& c : cases) {
    LayoutOptions options;
    options.font = {c.script, true, 20};
    options.overflow = Overflow::ResizeHeight;
    options.width = kWidth;
    // The layout is called directly, without a label, so that the ends of its lines can be looked
    // up in this text.
    const auto text = parseMarkup(decodeUtf8(c.text), true);
    const TextLayout laid = layOutText(text, options, sharedFonts());
    // At least three lines means at least two breaks to check below; text that fitted on one line
    // would otherwise pass unchecked.
    EXPECT_GT(laid.lines.size(), 2u) << c.text;
    for (const LaidLine& line : laid.lines) {
      EXPECT_LE(line.width, kWidth) << c.text;
      // Comparing addresses works because line refers to the element itself. The last line is
      // skipped because its end lies past the final character, where text must not be read.
      const bool last = &line == &laid.lines.back();
      if (last) continue;
      // A line's end is exclusive, so this is the first character left off it: the space at a word
      // break, or else the character that starts the next line.
      const char32_t next = text[line.end].code;
      if (c.wordsOnly) {
        EXPECT_EQ(next, U' ') << c.text;
      }
      EXPECT_FALSE(next == U'ょ' || next == U'ッ' || next == U'，' || next == U'。') << c.text;
    }
  }
}

}  // namespace
}  // namespace engine::text
