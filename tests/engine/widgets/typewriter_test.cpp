/*
 * Checks how fast a typewriter reveals its label, on which clock, and that it reports the end
 * once. Progress is measured by painting the world and counting glyph quads. Time passes in frames
 * of 0.025 seconds, and at 20 characters a second each frame is worth half a character, taps
 * included.
 */
#include "engine/widgets/typewriter.h"

#include "engine/text/glyph_cache.h"
#include "engine/text/shared_fonts.h"
#include "engine/widgets/label.h"
#include "support/memory_texture.h"
#include "widget_fixture.h"

namespace engine::widgets {
namespace {

// Counts the messages, so that a second report of the same text would show.
class TypingDone : public Component {
 public:
  int heard = 0;
  static void describe(ComponentClass<TypingDone> c) { c.message("OnTypingDone", &TypingDone::done); }
  void done() { ++heard; }
};
ENGINE_COMPONENT(TypingDone);

class Typewriting : public Widgets {
 protected:
  Typewriting() {
    textSettingsOf(world).glyphs = &glyphs;
    Object& ui = panel("ui", 0);
    Object& narration = ui.addChild("narration");
    narration.add<physics::BoxCollider>().size = {600, 100};
    narration.add<Label>().setText("abcdefghij");  // ten characters, each one glyph
    writer = &narration.add<Typewriter>();
    writer->charactersPerSecond = 20;
    writer->target = world.scene().createRoot("intro");
    done = &writer->target.get()->add<TypingDone>();
  }
  // Four vertices make one glyph, and the label is the only thing here that draws.
  std::size_t glyphsShown() {
    render::DrawList list;
    paintWorld(world, list);
    return list.vertices().size() / 4;
  }
  void wait(double seconds) {
    // Rounds to whole frames, since a quotient just under a whole number would lose a frame if it
    // were cut off.
    for (int frames = static_cast<int>(std::lround(seconds / 0.025)); frames > 0; --frames) world.frame(0.025);
  }

  support::MemoryTextureMaker maker;
  // Built from the maker, which therefore has to be declared first.
  text::GlyphCache glyphs{text::sharedFonts(), maker};
  Typewriter* writer = nullptr;
  TypingDone* done = nullptr;
};

TEST_F(Typewriting, RevealsAtItsRateOnItsClockAndTellsOnceWhenDone) {
  wait(0.25);
  EXPECT_EQ(glyphsShown(), 5u);
  // On the real clock a frozen game goes on typing; on the engine's it waits.
  world.clocks().setTimeScale(0);
  // Four frames add two characters to the five although the time scale is 0.
  wait(0.1);
  EXPECT_EQ(glyphsShown(), 7u);
  writer->clock = Typewriter::Clock::Engine;
  writer->restart();
  wait(0.5);
  EXPECT_EQ(glyphsShown(), 0u);
  world.clocks().setTimeScale(1);
  // 0.2 seconds at 20 a second give four characters, so none of the frozen half second was
  // counted.
  wait(0.2);
  EXPECT_EQ(glyphsShown(), 4u);
  EXPECT_EQ(done->heard, 0);
  wait(1);
  EXPECT_EQ(glyphsShown(), 10u);
  EXPECT_FALSE(writer->typing());
  EXPECT_EQ(done->heard, 1);
}

TEST_F(Typewriting, ATapFinishesTheTextWhenAllowed) {
  wait(0.1);
  tap({0, 0});
  EXPECT_TRUE(writer->typing());  // taps do not finish it by default
  writer->finishOnTap = true;
  // About four characters would be out by now from time alone, so ten glyphs can only come from
  // the tap.
  tap({0, 0});
  EXPECT_EQ(glyphsShown(), 10u);
  EXPECT_EQ(done->heard, 1);
  tap({0, 0});
  EXPECT_EQ(done->heard, 1);
}

}  // namespace
}  // namespace engine::widgets
