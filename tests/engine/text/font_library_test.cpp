#include "engine/text/font_library.h"

#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

// An OpenType table directory (version, table count, then a 16-byte record a table) at `at` of a file.
std::string directory(std::uint32_t version, const std::vector<std::string>& tags) {
  std::string bytes;
  const auto put = [&](std::uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i) bytes.push_back(static_cast<char>(value >> (8 * i) & 0xff));
  };
  put(version, 4);
  put(static_cast<std::uint32_t>(tags.size()), 2);
  bytes.append(6, '\0');  // search range, entry selector, range shift
  for (const std::string& tag : tags) {
    bytes += tag;
    bytes.append(12, '\0');  // checksum, offset, length
  }
  return bytes;
}

std::string collection(const std::vector<std::string>& faces) {
  std::string header = "ttcf";
  const auto put = [&](std::uint32_t value) {
    for (int i = 3; i >= 0; --i) header.push_back(static_cast<char>(value >> (8 * i) & 0xff));
  };
  put(0x00010000);
  put(static_cast<std::uint32_t>(faces.size()));
  std::uint32_t offset = 12 + 4 * static_cast<std::uint32_t>(faces.size());
  std::string body;
  for (const std::string& face : faces) {
    put(offset);
    offset += static_cast<std::uint32_t>(face.size());
    body += face;
  }
  return header + body;
}

TEST(KerningTable, IsFoundInTheFacesTableDirectory) {
  constexpr std::uint32_t kOpenType = 0x4f54544f, kTrueType = 0x00010000;
  const std::string plain = directory(kOpenType, {"CFF ", "GPOS", "cmap"});
  const std::string kerned = directory(kTrueType, {"cmap", "glyf", "kern"});
  const std::string both = collection({plain, kerned});
  const struct {
    std::string bytes;
    int index;
    bool kerns;
  } cases[] = {
      {plain, 0, false},
      {kerned, 0, true},
      {both, 0, false},
      {both, 1, true},
      {both, 2, true},                           // no such face: asked as before
      {plain.substr(0, 20), 0, true},            // cut short before its records
      {"not a font at all, but long", 0, true},  // some other kind of font
  };
  for (const auto& c : cases)
    EXPECT_EQ(FontLibrary::hasKerningTable(c.bytes, c.index), c.kerns)
        << "face " << c.index << " of " << c.bytes.size();
}

// The game's faces kern by their positioning table alone, which the font engine does not apply: asking them for a
// pair, as the library did before it read their tables, answers 0, as the library now does without asking.
TEST_F(Fonts, TheGamesFacesHaveNoKerningTableAndKernNoPair) {
  for (const Script script : kScripts)
    for (const bool bold : {false, true}) {
      const FontFile& file = fonts->fileOf(script, bold);
      std::ifstream in(file.path, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      EXPECT_FALSE(FontLibrary::hasKerningTable(bytes, file.index)) << file.path << " " << file.index;
      TTF_Font* const face = TTF_OpenFontIndex(file.path.c_str(), 24, file.index);
      ASSERT_NE(face, nullptr);
      for (const auto& [left, right] : {std::pair{U'A', U'V'}, {U'T', U'o'}, {U'L', U'T'}, {U'가', U'A'}}) {
        EXPECT_EQ(TTF_GetFontKerningSizeGlyphs32(face, left, right), 0);
        EXPECT_EQ(fonts->kerning({script, bold, 24}, left, right), 0);
      }
      TTF_CloseFont(face);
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
