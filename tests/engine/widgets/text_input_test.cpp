/*
 * Drives a text field through queued input events and checks its text, caret, composition,
 * submissions and drawing. The fixture builds a field with a label, a hint, a clipboard and a
 * target that hears submissions. A test taps the field to focus it, then sends typed text,
 * compositions and keys in frames. Which events share a frame matters, because an Enter that
 * arrives together with the end of a composition must not submit.
 */
#include "engine/widgets/text_input.h"

#include "engine/text/glyph_cache.h"
#include "engine/text/shared_fonts.h"
#include "support/memory_texture.h"
#include "widget_fixture.h"

namespace engine::widgets {
namespace {

// Keeps the field's text as it stands when each OnSubmit arrives, so later edits do not change
// what was recorded.
class Submissions : public Component {
 public:
  std::vector<std::string> texts;
  static void describe(ComponentClass<Submissions> c) { c.message("OnSubmit", &Submissions::submitted); }
  void submitted(Object* field) { texts.push_back(field->get<TextInput>()->text()); }
};
ENGINE_COMPONENT(Submissions);

// Hands the field whatever a test last put into `held`, without touching the system's clipboard.
class FixedClipboard : public Clipboard {
 public:
  std::string held;
  std::string text() const override { return held; }
};

class Typing : public Widgets {
 protected:
  Typing() {
    Object& ui = panel("ui", 0);
    Object& box = ui.addChild("input");
    box.add<physics::BoxCollider>().size = {300, 50};
    field = &box.add<TextInput>();
    // Same size as the collider, so the drawn field and the area that takes taps agree: 150 to
    // each side and 25 up and down.
    field->size = {300, 50};
    // The label is not assigned to the field, which takes it from its child objects; the hint and
    // the target are assigned below.
    shown = &box.addChild("text").add<Label>();
    shown->style().align = text::HorizontalAlign::Left;
    field->hint = box.addChild("hint");
    field->target = world.scene().createRoot("screen");
    submitted = &field->target.get()->add<Submissions>();
    clipboardSettingsOf(world).clipboard = &clipboard;
    world.frame(0.025);
  }
  // Events that arrive in one frame.
  void frameOf(std::vector<InputEvent> events) {
    // The queue keeps the order given, and a single frame then handles all of it.
    for (InputEvent& event : events) world.input().push(std::move(event));
    world.frame(0.025);
  }

  TextInput* field = nullptr;
  Label* shown = nullptr;
  Submissions* submitted = nullptr;
  FixedClipboard clipboard;
};

TEST_F(Typing, ATapFocusesAndKeysEditAtTheCaret) {
  // The qualified name is the input event; plain TextInput in this namespace is the component.
  frameOf({engine::TextInput{"abc"}});
  EXPECT_EQ(field->text(), "");  // not focused yet
  EXPECT_TRUE(field->hint.get()->activeSelf());
  tap({0, 0});
  EXPECT_TRUE(field->focused());
  EXPECT_FALSE(field->hint.get()->activeSelf());
  // The text has 11 characters, so two steps left put the caret at 9, before the "]". Backspace
  // removes the last 0 and leaves the caret at 8.
  frameOf({engine::TextInput{"ab[ff0000]c"}, KeyDown{Key::Left}, KeyDown{Key::Left}, KeyDown{Key::Backspace}});
  EXPECT_EQ(field->text(), "ab[ff000]c");
  EXPECT_EQ(field->caret(), 8u);
  // What the player typed shows as typed: no code takes effect.
  EXPECT_EQ(shown->text(), text::escapeMarkup("ab[ff000]c"));
  clipboard.held = "x\ny";
  // The line break is dropped from the paste, so "xy" goes in at 8 and the caret stands at 10. The
  // third step right has nowhere to go and stays at 12.
  frameOf({KeyDown{Key::Paste}, KeyDown{Key::Right}, KeyDown{Key::Right}, KeyDown{Key::Right}});
  EXPECT_EQ(field->text(), "ab[ff000xy]c");
  EXPECT_EQ(field->caret(), 12u);  // the end
  tap({0, 200});                   // elsewhere
  EXPECT_FALSE(field->focused());
  frameOf({engine::TextInput{"z"}});
  EXPECT_EQ(field->text(), "ab[ff000xy]c");
}

TEST_F(Typing, EnterSubmitsUnlessItEndsACompositionAndTheLimitHolds) {
  field->characterLimit = 4;
  tap({0, 0});
  frameOf({engine::TextInput{"가"}, TextComposition{"ㄴ", 1}});
  // The composition is shown behind the text but is not part of text() until it is committed.
  EXPECT_EQ(field->composition(), "ㄴ");
  EXPECT_EQ(shown->text(), "가ㄴ");
  frameOf({KeyDown{Key::Enter}});  // the input method's Enter, while composing
  // Committing empties the composition before the Enter is handled, yet the Enter still belongs to
  // the composition because both come in one frame. The Enter of the next frame submits.
  frameOf({engine::TextInput{"나"}, TextComposition{"", 0}, KeyDown{Key::Enter}});  // committed by that Enter
  EXPECT_TRUE(submitted->texts.empty());
  EXPECT_EQ(field->text(), "가나");
  frameOf({KeyDown{Key::Enter}});
  EXPECT_THAT(submitted->texts, ::testing::ElementsAre("가나"));
  clipboard.held = "다라마바";
  frameOf({KeyDown{Key::Paste}});
  // The limit counts characters, not bytes: two of the four are taken, so the first two of the
  // paste fit and the rest is dropped.
  EXPECT_EQ(field->text(), "가나다라");
  // Text set by code is cut to the same limit.
  field->setText("123456");
  EXPECT_EQ(field->text(), "1234");
}

TEST_F(Typing, TheCaretStandsAfterTheTextAndTheCompositionIsUnderlined) {
  support::MemoryTextureMaker maker;
  text::GlyphCache glyphs(text::sharedFonts(), maker);
  textSettingsOf(world).glyphs = &glyphs;
  tap({0, 0});
  // Collects the quads drawn without a texture. Glyphs are textured and this scene has no swatches
  // or sprites, so what remains is the caret and the underline.
  auto flatQuads = [&] {
    render::DrawList list;
    paintWorld(world, list);
    std::vector<Rect> quads;
    for (const render::DrawRun& run : list.runs())
      if (!run.texture)
        for (std::uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; i += 6) {
          // Six indices make one quad, and its first and third are taken as opposite corners.
          const render::Vertex& a = list.vertices()[list.indices()[i]];
          const render::Vertex& c = list.vertices()[list.indices()[i + 2]];
          quads.push_back({{a.x, a.y}, {c.x, c.y}});
        }
    return quads;
  };
  std::vector<Rect> caret = flatQuads();
  ASSERT_EQ(caret.size(), 1u);
  const double empty = caret[0].centre().x;
  EXPECT_NEAR(empty, 0, 2);  // a left-aligned label that fits its text: the start is the middle
  frameOf({engine::TextInput{"Wide"}});
  caret = flatQuads();
  ASSERT_EQ(caret.size(), 1u);
  const double typed = caret[0].centre().x;
  EXPECT_GT(typed, empty + 20);
  frameOf({TextComposition{"한", 1}});
  const std::vector<Rect> composing = flatQuads();
  ASSERT_EQ(composing.size(), 2u);  // the underline, then the caret after it
  // The underline has to begin near where the caret stood, from 24 units left of it to 4 right.
  EXPECT_NEAR(composing[0].min.x, typed - 10, 14);
  EXPECT_GT(composing[1].centre().x, composing[0].min.x + 10);
}

}  // namespace
}  // namespace engine::widgets
