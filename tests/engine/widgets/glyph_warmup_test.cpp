// The warm-up draws a template's glyphs ahead: what its labels then show, its own texts and the numbers filled in,
// finds every glyph drawn, and the work goes a step at a time.
#include "engine/widgets/glyph_warmup.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/resources/template.h"
#include "engine/text/shared_fonts.h"
#include "support/memory_texture.h"

namespace engine::widgets {
namespace {

constexpr const char* kScreen = R"(<Object name="screen">
  <Label name="title" text="보물" fontSize="32" bold="true" outline="3" overflow="shrink" size="120 40"/>
  <Object name="row">
    <Label name="level" text="" fontSize="18" outline="2" size="80 24"/>
    <Object name="caption" component="Label" Label.text="Lv 1" fontSize="16" bold="false"/>
    <Label name="price" text="0" fontSize="24" outline="3" overflow="shrink" size="78 30"/>
  </Object>
</Object>)";

class Warmup : public ::testing::Test {
 protected:
  Warmup() { glyphs.setPixelsPerUnit(1.5); }

  // What a label of this style and text draws that the cache does not hold yet.
  std::size_t newGlyphs(const text::LabelStyle& style, const std::string& shown) {
    text::LabelText label(glyphs);
    label.setStyle(style);
    label.setText(shown);
    const std::size_t before = glyphs.glyphCount();
    for (const text::GlyphKey& key : label.glyphKeys()) glyphs.glyph(key);
    return glyphs.glyphCount() - before;
  }
  void warmAll() {
    for (int step = 0; step < 10'000 && !warmup.done(); ++step) warmup.warm(glyphs, 0);
    ASSERT_TRUE(warmup.done());
  }

  std::map<std::string, std::string> files{{"Prefabs/screen.xml", kScreen}};
  resources::TemplateLibrary library{[this](const std::string& file) -> std::optional<std::string> {
    const auto found = files.find(file);
    return found == files.end() ? std::nullopt : std::optional(found->second);
  }};
  support::MemoryTextureMaker maker;
  text::GlyphCache glyphs{text::sharedFonts(), maker};
  GlyphWarmup warmup;
  const Translate english = [](std::string_view korean) {
    return korean == "보물" ? std::string("Treasure") : std::string(korean);
  };
};

text::LabelStyle styleOf(double size, bool bold, double outline, Vec2 box, text::Overflow overflow) {
  text::LabelStyle style;
  style.fontSize = size;
  style.bold = bold;
  style.outline = outline;
  style.box = box;
  style.overflow = overflow;
  return style;
}

TEST_F(Warmup, TheTemplatesTextsTranslatedAndItsNumbersFindTheirGlyphsDrawn) {
  warmup.addTemplate(library, "Prefabs/screen", "English", text::Script::Korean, english);
  warmAll();
  const std::size_t warmed = glyphs.glyphCount();
  EXPECT_GT(warmed, 0u);
  // The title as the language shows it, shrunk into its box as the label shrinks it, with its ring.
  EXPECT_EQ(newGlyphs(styleOf(32, true, 3, {120, 40}, text::Overflow::Shrink), "Treasure"), 0u);
  // A number the screen fills in, at the label's size.
  EXPECT_EQ(newGlyphs(styleOf(18, true, 2, {80, 24}, text::Overflow::Clamp), "1,250/3.5%"), 0u);
  // A text set on a label added as a component, in its own weight.
  EXPECT_EQ(newGlyphs(styleOf(16, false, 0, {100, 100}, text::Overflow::ResizeFreely), "Lv 1"), 0u);
  // Korean, which the language does not show here, was not drawn.
  EXPECT_GT(newGlyphs(styleOf(32, true, 3, {120, 40}, text::Overflow::Shrink), "보물"), 0u);
}

TEST_F(Warmup, ANumberInABoxLowerThanItsLineIsDrawnAtTheSizeItShrinksTo) {
  const text::LabelStyle price = styleOf(24, true, 3, {78, 30}, text::Overflow::Shrink);
  text::LabelText shown(glyphs);
  shown.setStyle(price);
  shown.setText("125");
  ASSERT_LT(shown.fontSizeShown(), 24);  // the line of the ring around 24 units is taller than 30
  warmup.addTemplate(library, "Prefabs/screen", "English", text::Script::Korean, english);
  warmAll();
  EXPECT_EQ(newGlyphs(price, "125"), 0u);
  EXPECT_EQ(newGlyphs(price, "7,640"), 0u);
}

TEST_F(Warmup, TextsFilledInAreDrawnAsTheLabelAtTheirPathShowsThemAndNothingForAPathWithoutALabel) {
  const std::string filled = "Chest of the drowned";
  const text::LabelStyle title = styleOf(32, true, 3, {120, 40}, text::Overflow::Shrink);
  text::LabelText shown(glyphs);
  shown.setStyle(title);
  shown.setText(filled);
  ASSERT_LT(shown.fontSizeShown(), 20);  // it shrinks far into the title's box
  std::set<std::tuple<int, bool, int, char32_t>> keys;
  for (const text::GlyphKey& key : shown.glyphKeys())
    keys.insert({key.font.pixelSize, key.font.bold, key.outline, key.code});

  warmup.addLabelTexts(library, "Prefabs/screen", text::Script::Korean,
                       {{"title", {filled}}, {"row/none", {"Zebra"}}, {"row", {"Quay"}}});
  warmAll();
  EXPECT_EQ(newGlyphs(title, filled), 0u);
  EXPECT_EQ(glyphs.glyphCount(), keys.size());  // and no glyph of the texts whose path holds no label
}

TEST_F(Warmup, ItGoesAStepAtATimeAndAgainAfterTheCacheIsEmptied) {
  warmup.addTemplate(library, "Prefabs/screen", "English", text::Script::Korean, english);
  // The same template in the same language is queued once.
  warmup.addTemplate(library, "Prefabs/screen", "English", text::Script::Korean, english);
  warmup.warm(glyphs, 0);  // expands the template
  EXPECT_EQ(glyphs.glyphCount(), 0u);
  warmup.warm(glyphs, 0);  // lays out its first text
  warmup.warm(glyphs, 0);  // and draws one glyph of it
  EXPECT_EQ(glyphs.glyphCount(), 1u);
  EXPECT_FALSE(warmup.done());
  warmAll();
  const std::size_t warmed = glyphs.glyphCount();

  // Another density empties the cache: the same glyphs are drawn again, at the new size.
  glyphs.setPixelsPerUnit(2);
  ASSERT_EQ(glyphs.glyphCount(), 0u);
  warmup.warm(glyphs, 1);
  EXPECT_TRUE(warmup.done());
  EXPECT_EQ(glyphs.glyphCount(), warmed);
  EXPECT_EQ(newGlyphs(styleOf(18, true, 2, {80, 24}, text::Overflow::Clamp), "42"), 0u);
}

TEST_F(Warmup, AMissingTemplateWarmsNothing) {
  warmup.addTemplate(library, "Prefabs/none", "English", text::Script::Korean, english);
  warmup.warm(glyphs, 0.01);
  EXPECT_TRUE(warmup.done());
  EXPECT_EQ(glyphs.glyphCount(), 0u);
}

}  // namespace
}  // namespace engine::widgets
