// The hub draws the glyphs of its screens ahead, a little a frame: when the hero screen first opens, the texts its
// template gives and the numbers it fills in are drawn already, so that its first frame does not rasterise them.
#include "engine/widgets/glyph_warmup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/title/local_text.h"
#include "driver/object_path.h"
#include "engine/scene/object.h"
#include "engine/widgets/label.h"
#include "platform/language.h"
#include "support/driven_game.h"

namespace {

struct Unheld {
  std::string label, text;
};

class HubGlyphs : public quelbrine::testing::DrivenGame {
 protected:
  // The labels of a screen whose glyphs, as the label would draw them now, the cache lacks. A label is looked at
  // when its text is a number, or the template's own text in the player's language.
  std::vector<Unheld> unheldIn(const engine::Object& object, int& looked) {
    std::vector<Unheld> unheld;
    const auto walk = [&](const auto& self, const engine::Object& at) -> void {
      if (!at.activeInHierarchy()) return;
      if (auto* label = at.get<engine::widgets::Label>(); label && !label->text().empty()) {
        const std::string& shown = label->text();
        const bool number = std::all_of(shown.begin(), shown.end(), [](char c) {
          return c == ' ' || engine::widgets::GlyphWarmup::kNumberSigns.find(c) != std::string_view::npos;
        });
        const bool templates = at.get<quelbrine::LocalText>() != nullptr;
        const engine::widgets::TextSettings& settings = engine::widgets::textSettingsOf(world());
        engine::text::LabelText laid(*settings.glyphs);
        engine::text::LabelStyle style = label->style();
        style.script = settings.script;
        style.box = label->size;
        laid.setStyle(style);
        laid.setText(shown);
        // A number that had to shrink into its box shows at a size of its own.
        if (templates || (number && laid.fontSizeShown() == style.fontSize)) {
          ++looked;
          const std::vector<engine::text::GlyphKey> keys = laid.glyphKeys();
          if (!std::all_of(keys.begin(), keys.end(),
                           [&](const engine::text::GlyphKey& key) { return settings.glyphs->holds(key); }))
            unheld.push_back({at.name(), shown});
        }
      }
      for (const engine::Object& child : at.children()) self(self, child);
    };
    walk(walk, object);
    return unheld;
  }
};

TEST_F(HubGlyphs, TheHeroScreensOwnTextsAndNumbersAreDrawnBeforeItFirstOpens) {
  run("enter Tester\n");
  const engine::widgets::GlyphWarmup& warmup = engine::widgets::glyphWarmupOf(world());
  const engine::widgets::TextSettings& settings = engine::widgets::textSettingsOf(world());
  int frames = 0;
  for (; frames < 4000 && !(warmup.textCount() > 0 && warmup.done()); ++frames) run("frames 1\n");
  ASSERT_TRUE(warmup.done()) << "after " << frames << " frames";
  // A small share a frame: the hub's frames carry it, none of them all.
  EXPECT_GT(frames, 10);

  const std::size_t before = settings.glyphs->glyphCount();
  run("tap character\n");  // made, not yet drawn
  const engine::Object* screen = driver::findPath(world(), "characterPopup");
  ASSERT_NE(screen, nullptr);
  int looked = 0;
  const std::vector<Unheld> unheld = unheldIn(*screen, looked);
  EXPECT_GT(looked, 10);
  for (const Unheld& label : unheld) ADD_FAILURE() << label.label << " \"" << label.text << "\" was not drawn ahead";
  // Its first frame draws only the glyphs of what the player's heroes and records fill in.
  run("frames 1\n");
  EXPECT_LT(settings.glyphs->glyphCount() - before, 100u);
}

// What the hero, gear and treasure screens fill in from the tables and the player's records, names, roles,
// bonuses, the current hero's panel and stats, is drawn ahead too, in the language the player reads: the first
// frame of each screen rasterises nothing new.
struct FilledScreen {
  const char* button;
  const char* screen;
};
void PrintTo(const FilledScreen& screen, std::ostream* out) { *out << screen.screen; }

class FilledScreenGlyphs : public HubGlyphs,
                           public ::testing::WithParamInterface<std::tuple<platform::Language, FilledScreen>> {
 public:
  driver::DriverOptions options() const override { return {.dataFolder = folder, .language = std::get<0>(GetParam())}; }

  // Every label the screen shows whose glyphs, as the label lays its text out now, the cache lacks.
  std::vector<Unheld> unheldLabels(const engine::Object& object, int& looked) {
    std::vector<Unheld> unheld;
    const engine::widgets::TextSettings& settings = engine::widgets::textSettingsOf(world());
    for (auto* label : object.getAllInChildren<engine::widgets::Label>(false)) {
      if (label->text().empty()) continue;
      engine::text::LabelText laid(*settings.glyphs);
      engine::text::LabelStyle style = label->style();
      style.script = settings.script;
      style.box = label->size;
      laid.setStyle(style);
      laid.setText(label->text());
      ++looked;
      const std::vector<engine::text::GlyphKey> keys = laid.glyphKeys();
      if (!std::all_of(keys.begin(), keys.end(),
                       [&](const engine::text::GlyphKey& key) { return settings.glyphs->holds(key); }))
        unheld.push_back({label->object().name(), label->text()});
    }
    return unheld;
  }
};

TEST_P(FilledScreenGlyphs, WhatTheScreenFillsInIsDrawnBeforeItFirstOpens) {
  const FilledScreen& opened = std::get<1>(GetParam());
  // Five heroes owned, the third in use, and a weapon and a treasure of some level.
  run(R"(give charList {"1":{"have":1},"2":{"have":3},"3":{"have":1,"kill":40,"l":1},"4":{"have":1},"5":{"have":1}}
give userData {"hero":"3","wkey":"weapon_1_2"}
give invenList {"weapon_1_1":{"f":"weapon_1_1","rank":1,"have":2,"l":3},"weapon_1_2":{"f":"weapon_1_2","rank":2}}
give treasureList {"1":{"h":1,"lv":2}}
enter Tester
)");
  const engine::widgets::GlyphWarmup& warmup = engine::widgets::glyphWarmupOf(world());
  for (int frames = 0; frames < 4000 && !(warmup.textCount() > 0 && warmup.done()); ++frames) run("frames 1\n");
  ASSERT_TRUE(warmup.done());

  const engine::widgets::TextSettings& settings = engine::widgets::textSettingsOf(world());
  const std::size_t before = settings.glyphs->glyphCount();
  run(std::string("tap ") + opened.button + "\n");  // made and filled in, not yet drawn
  const engine::Object* screen = driver::findPath(world(), opened.screen);
  ASSERT_NE(screen, nullptr);
  int looked = 0;
  for (const Unheld& label : unheldLabels(*screen, looked))
    ADD_FAILURE() << label.label << " \"" << label.text << "\" was not drawn ahead";
  EXPECT_GT(looked, 40);
  run("frames 1\n");
  EXPECT_EQ(settings.glyphs->glyphCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Screens, FilledScreenGlyphs,
                         ::testing::Combine(::testing::Values(platform::Language::English, platform::Language::Korean),
                                            ::testing::Values(FilledScreen{"character", "characterPopup"},
                                                              FilledScreen{"gear", "gearPopup"},
                                                              FilledScreen{"treasure", "TreasurePopup"})),
                         [](const auto& info) {
                           return std::string(platform::languageName(std::get<0>(info.param))) + "_" +
                                  std::get<1>(info.param).button;
                         });

}  // namespace
