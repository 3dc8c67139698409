#include "engine/text/font_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/text/shared_fonts.h"
#include "engine/text/utf8.h"

namespace engine::text {
namespace {

class Fonts : public testing::Test {
 protected:
  FontLibrary* fonts = &sharedFonts();
};

constexpr Script kScripts[] = {Script::Japanese, Script::Korean, Script::SimplifiedChinese, Script::TraditionalChinese};

bool sameInk(const GlyphBitmap& a, const GlyphBitmap& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height && a.coverage == b.coverage;
}

TEST_F(Fonts, EachScriptHasItsFaceOfTheCollectionAndBoldIsAFileOfItsOwn) {
  for (const Script script : kScripts) {
    EXPECT_EQ(fonts->fileOf(script, false).index, static_cast<int>(script));
    EXPECT_EQ(fonts->fileOf(script, true).index, static_cast<int>(script));
    EXPECT_NE(fonts->fileOf(script, true).path, fonts->fileOf(script, false).path);
  }
}

TEST_F(Fonts, AFamilyThatIsNotInstalledIsNamedInsteadOfReplaced) {
  EXPECT_THAT([] { FontLibrary::find("Quelbrine Missing Sans", true); },
              testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("\"Quelbrine Missing Sans\" (bold)")));
}

TEST_F(Fonts, EveryFaceShowsEveryLanguage) {
  // A code point that no face has: what the fonts show for a missing glyph.
  const FontSpec korean{Script::Korean, true, 24};
  const GlyphBitmap missing = fonts->rasterise(korean, 0, U'\uE000');
  for (const Script script : kScripts)
    for (const char32_t code : {U'A', U'한', U'あ', U'ア', U'直', U'关', U'關'}) {
      const GlyphBitmap glyph = fonts->rasterise({script, true, 24}, 0, code);
      EXPECT_FALSE(glyph.empty()) << static_cast<int>(script) << " U+" << std::hex << static_cast<int>(code);
      EXPECT_FALSE(sameInk(glyph, missing)) << static_cast<int>(script) << " U+" << std::hex << static_cast<int>(code);
    }
}

TEST_F(Fonts, HanCharactersTakeTheShapesOfTheLabelsLanguage) {
  // 直 is drawn differently in Japan and in China, and 骨 in Korea and in China.
  const auto ink = [this](Script script, char32_t code) { return fonts->rasterise({script, true, 48}, 0, code); };
  EXPECT_FALSE(sameInk(ink(Script::Japanese, U'直'), ink(Script::SimplifiedChinese, U'直')));
  EXPECT_FALSE(sameInk(ink(Script::Korean, U'骨'), ink(Script::SimplifiedChinese, U'骨')));
  EXPECT_FALSE(sameInk(ink(Script::SimplifiedChinese, U'今'), ink(Script::Japanese, U'今')));
}

TEST_F(Fonts, AnOutlineIsARingOfItsWidthAroundTheGlyph) {
  const FontSpec font{Script::Korean, true, 40};
  for (const char32_t code : {U'A', U'j', U'g', U'한', U'.'}) {
    const GlyphBitmap fill = fonts->rasterise(font, 0, code);
    for (const int outline : {2, 4}) {
      const GlyphBitmap ring = fonts->rasterise(font, outline, code);
      // Smoothing may add or take a pixel at an edge.
      EXPECT_NEAR(ring.left, fill.left - outline, 1) << static_cast<int>(code);
      EXPECT_NEAR(ring.top, fill.top - outline, 1) << static_cast<int>(code);
      EXPECT_NEAR(ring.left + ring.width, fill.left + fill.width + outline, 1) << static_cast<int>(code);
      EXPECT_NEAR(ring.top + ring.height, fill.top + fill.height + outline, 1) << static_cast<int>(code);
    }
  }
}

TEST_F(Fonts, AGlyphComesOutTheSameWhateverWasDrawnBefore) {
  // The faces are shared between sizes and outline widths.
  const FontSpec small{Script::Korean, true, 20}, large{Script::Korean, true, 44};
  const GlyphBitmap first = fonts->rasterise(small, 2, U'강');
  const LineMetrics firstLine = fonts->line(small);
  fonts->rasterise(large, 4, U'강');
  fonts->rasterise(large, 0, U'강');
  fonts->rasterise(small, 3, U'강');
  EXPECT_TRUE(sameInk(fonts->rasterise(small, 2, U'강'), first));
  EXPECT_EQ(fonts->line(small).ascent, firstLine.ascent);
  EXPECT_LT(fonts->line(small).height, fonts->line(large).height);
  EXPECT_LT(fonts->advance(small, U'강'), fonts->advance(large, U'강'));
}

TEST_F(Fonts, GlyphsSitOnTheBaseline) {
  const FontSpec font{Script::Korean, true, 40};
  const GlyphBitmap x = fonts->rasterise(font, 0, U'x'), g = fonts->rasterise(font, 0, U'g');
  EXPECT_NEAR(x.top + x.height, 0, 1);  // x ends on the baseline
  EXPECT_GT(g.top + g.height, 5);       // g hangs below it
  EXPECT_LT(x.top, -15);                // and x stands above it
}

TEST_F(Fonts, TheReplacementMarkIsDrawnThoughNoFaceHasIt) {
  const FontSpec font{Script::Korean, true, 24};
  const GlyphBitmap mark = fonts->rasterise(font, 0, kReplacementMark);
  EXPECT_FALSE(mark.empty());
  EXPECT_FALSE(sameInk(mark, fonts->rasterise(font, 0, U'\uE000')));
  EXPECT_GT(fonts->advance(font, kReplacementMark), 0);
  // The middle third of the box lies wholly inside the diamond; only the cut-out question mark leaves it clear.
  int clear = 0;
  for (int y = mark.height / 3; y < mark.height * 2 / 3; ++y)
    for (int x = mark.width / 3; x < mark.width * 2 / 3; ++x) clear += mark.coverage[y * mark.width + x] == 0;
  EXPECT_GT(clear, 0);
  // Its outline is the whole diamond, grown.
  const GlyphBitmap ring = fonts->rasterise(font, 2, kReplacementMark);
  EXPECT_GT(ring.width, mark.width);
}

}  // namespace
}  // namespace engine::text
