/*
 * Checks that GlyphCache draws each distinct glyph key once, packs the results into texture pages
 * and empties itself when the pixel density changes. Every test builds its own cache over the
 * shared font library and the fixture's texture maker, so glyph and page counts start at zero.
 * Pages are cast to the in-memory texture to read back their pixels and count their updates.
 */
#include "engine/text/glyph_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/text/shared_fonts.h"
#include "support/memory_texture.h"

namespace engine::text {
namespace {

class Glyphs : public testing::Test {
 protected:
  FontLibrary* fonts = &sharedFonts();

  support::MemoryTextureMaker maker;
};

const FontSpec kFont{Script::Korean, true, 24};

TEST_F(Glyphs, AGlyphIsDrawnOnceAndFoundAgain) {
  GlyphCache cache(*fonts, maker);
  const GlyphImage& first = cache.glyph({kFont, 0, U'가'});
  const GlyphImage& again = cache.glyph({kFont, 0, U'가'});
  // Compares addresses rather than contents: the second request must return the very same entry.
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(cache.glyphCount(), 1u);
  ASSERT_NE(first.page, nullptr);
  EXPECT_EQ(dynamic_cast<const support::MemoryTexture&>(*first.page).updates(), 1);

  // Every other face, weight, size and outline is a glyph of its own.
  cache.glyph({{Script::Japanese, true, 24}, 0, U'가'});
  cache.glyph({{Script::Korean, false, 24}, 0, U'가'});
  cache.glyph({{Script::Korean, true, 25}, 0, U'가'});
  cache.glyph({kFont, 2, U'가'});
  EXPECT_EQ(cache.glyphCount(), 5u);
  EXPECT_EQ(maker.made(), 1);
}

TEST_F(Glyphs, PagesHoldPremultipliedWhiteWhereTheUvsPoint) {
  GlyphCache cache(*fonts, maker);
  const GlyphImage& image = cache.glyph({kFont, 0, U'W'});
  const auto& page = dynamic_cast<const support::MemoryTexture&>(*image.page);
  EXPECT_DOUBLE_EQ(image.uv.min.x * page.width(), image.area.x);
  EXPECT_DOUBLE_EQ(image.uv.max.y * page.height(), image.area.y + image.area.height);
  int inked = 0;
  for (int y = 0; y < image.area.height; ++y)
    for (int x = 0; x < image.area.width; ++x) {
      const std::uint32_t pixel = page.at(image.area.x + x, image.area.y + y);
      const std::uint32_t alpha = pixel >> 24;
      // Premultiplied white repeats its alpha in all four bytes: alpha 0x80 must give the pixel
      // 0x80808080.
      EXPECT_EQ(pixel, alpha * 0x01010101u);
      inked += alpha == 255;
    }
  // Without this count an entirely clear area would pass, since 0 equals 0 times anything.
  EXPECT_GT(inked, 20);
  // The pixels around the glyph stay clear, so that smooth sampling does not pick up a neighbour.
  for (int x = -1; x <= image.area.width; ++x) EXPECT_EQ(page.at(image.area.x + x, image.area.y - 1), 0u);
}

TEST_F(Glyphs, GlyphsDoNotOverlapAndAFullPageStartsAnother) {
  GlyphCache cache(*fonts, maker, 128);
  // A page and a pixel on it. insert() reports false for a pair already present, so a pixel
  // claimed by two glyphs fails.
  std::set<std::pair<const render::Texture*, std::pair<int, int>>> taken;
  std::vector<const GlyphImage*> images;
  // The pointers are kept while more glyphs are added, so entries must stay where they are as the
  // cache grows.
  for (char32_t code = U'가'; code < U'가' + 60; ++code) images.push_back(&cache.glyph({kFont, 0, code}));
  EXPECT_GT(cache.pageCount(), 1u);
  for (const GlyphImage* image : images)
    for (int y = 0; y < image->area.height; ++y)
      for (int x = 0; x < image->area.width; ++x)
        EXPECT_TRUE(taken.insert({image->page, {image->area.x + x, image->area.y + y}}).second);
}

TEST_F(Glyphs, ABlankHasNoImage) {
  GlyphCache cache(*fonts, maker);
  EXPECT_EQ(cache.glyph({kFont, 0, U' '}).page, nullptr);
  EXPECT_EQ(cache.glyph({kFont, 2, U' '}).page, nullptr);
  EXPECT_EQ(maker.made(), 0);
}

TEST_F(Glyphs, ANewPixelDensityDrawsGlyphsAnew) {
  GlyphCache cache(*fonts, maker);
  cache.glyph({kFont, 0, U'a'});
  const std::uint64_t before = cache.generation();
  // A new cache already has this density, so nothing is dropped.
  cache.setPixelsPerUnit(1);
  EXPECT_EQ(cache.generation(), before);
  cache.setPixelsPerUnit(2);
  EXPECT_NE(cache.generation(), before);
  EXPECT_EQ(cache.glyphCount(), 0u);
}

}  // namespace
}  // namespace engine::text
