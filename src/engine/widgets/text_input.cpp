/*
 * Edits one line of text from keyboard and input method events and draws the caret over the label
 * that shows it. Committed characters live in text_ and unfinished ones in composing_; both are
 * UTF-32, so caret_ counts code points, and it must never pass the end of text_. Changes end in
 * show(), which joins the two for the label, switches the hint and restarts the blink. paint asks
 * caretX for positions, which measures the same joined text, so show() and caretX must build it
 * alike.
 */
#include "engine/widgets/text_input.h"

#include <utf8cpp/utf8.h>

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"

namespace engine::widgets {
namespace {

constexpr double kBlinkSeconds = 0.5;  // on, then off as long
constexpr double kCaretWidth = 2;
constexpr double kCaretGap = 1;
constexpr double kUnderline = 2;

std::string utf8Of(std::u32string_view text) {
  std::string bytes;
  utf8::utf32to8(text.begin(), text.end(), std::back_inserter(bytes));
  return bytes;
}

// A field holds one line of printable text: line breaks, tabs and other controls are left out.
std::u32string printable(std::string_view bytes) {
  std::u32string kept;
  for (char32_t c : text::decodeUtf8(bytes))
    if (c >= 0x20 && c != 0x7f) kept.push_back(c);
  return kept;
}

}  // namespace

ClipboardSettings& clipboardSettingsOf(World& world) {
  if (ClipboardSettings* settings = world.system<ClipboardSettings>()) return *settings;
  return world.attach(std::make_unique<ClipboardSettings>());
}

void TextInput::describe(ComponentClass<TextInput> c) {
  Widget::describe(c);
  c.field("label", &TextInput::label).field("hint", &TextInput::hint);
  c.field("characterLimit", &TextInput::characterLimit).field("target", &TextInput::target);
  c.field("message", &TextInput::message).field("value", &TextInput::setText);
}

Label* TextInput::shownIn() const {
  // Found once and kept; label is mutable so that the const caretX and paint can fill it in too.
  if (!label) label = object().getInChildren<Label>(true);
  return label.get();
}

std::string TextInput::text() const { return utf8Of(text_); }
std::string TextInput::composition() const { return utf8Of(composing_); }

void TextInput::setText(std::string value) {
  text_.clear();
  // Reset together with text_, since inserting at a position past the end would throw.
  caret_ = 0;
  insert(printable(value));
}

void TextInput::insert(std::u32string_view typed) {
  // With a limit of 10 and 8 characters held, a paste of 5 keeps its first 2. Text already over
  // the limit leaves no room, where the unsigned difference would wrap to a huge number.
  std::size_t room = typed.size();
  if (characterLimit > 0)
    room = std::min(room, text_.size() < static_cast<std::size_t>(characterLimit)
                              ? static_cast<std::size_t>(characterLimit) - text_.size()
                              : 0);
  text_.insert(caret_, typed.substr(0, room));
  caret_ += room;
  show();
}

void TextInput::onClick() { pointerEventsOf(world()).focus(&object()); }

void TextInput::onFocus(bool focused) {
  focused_ = focused;
  // Losing the focus drops an unfinished composition; it does not go into text_.
  if (!focused) composing_.clear();
  caret_ = text_.size();
  show();
}

void TextInput::onText(const std::string& typed) {
  // Ended first, so that the show() in insert does not put the composed text beside its committed
  // form.
  endComposition();
  insert(printable(typed));
}

void TextInput::onComposition(const std::string& composing, int) {
  if (composing.empty()) {
    endComposition();
  } else {
    composing_ = printable(composing);
  }
  show();
}

void TextInput::endComposition() {
  // With nothing composed no time is noted, so plain typing does not keep an Enter in the same
  // frame from submitting.
  if (composing_.empty()) return;
  composing_.clear();
  compositionEndedAt_ = world().clocks().realNanoseconds();
}

void TextInput::onKey(Key key) {
  // The input method's own keys while it composes.
  const bool composing = !composing_.empty();
  switch (key) {
    case Key::Enter:
      // An Enter in the frame that committed a composition committed it, and submits nothing.
      if (composing || compositionEndedAt_ == world().clocks().realNanoseconds()) return;
      if (Object* receiver = target.get()) receiver->send(message, &object());
      return;
    case Key::Backspace:
      // Takes one code point, so an accent stored apart from its letter goes alone.
      if (!composing && caret_ > 0) text_.erase(--caret_, 1);
      break;
    case Key::Left:
      if (!composing && caret_ > 0) --caret_;
      break;
    case Key::Right:
      if (!composing && caret_ < text_.size()) ++caret_;
      break;
    case Key::Paste:
      if (const Clipboard* clipboard = clipboardSettingsOf(world()).clipboard; clipboard && !composing)
        insert(printable(clipboard->text()));
      break;
    case Key::Back:
      break;
  }
  // Reached by every key but Enter, even one that changed nothing, so the caret lights up again.
  show();
}

void TextInput::show() {
  blinkFrom_ = world().clocks().realTime();  // the caret stays lit while the text changes
  std::u32string shown = text_;
  // Only this copy holds the composed text; text() gives the committed characters alone.
  shown.insert(caret_, composing_);
  if (Label* view = shownIn()) view->setText(text::escapeMarkup(utf8Of(shown)));
  if (Object* placeholder = hint.get()) placeholder->setActive(shown.empty() && !focused_);
}

double TextInput::caretX(std::size_t characters) const {
  Label* view = shownIn();
  text::GlyphCache* glyphs = textSettingsOf(world()).glyphs;
  if (!view || !glyphs) return 0;
  // A layout of its own, so that measuring a shorter text leaves the label on screen untouched.
  if (!measure_) measure_ = std::make_unique<text::LabelText>(*glyphs);
  text::LabelStyle style = view->style();
  style.overflow = text::Overflow::ResizeFreely;
  style.script = textSettingsOf(world()).script;
  measure_->setStyle(style);
  std::u32string shown = text_;
  shown.insert(caret_, composing_);
  measure_->setText(text::escapeMarkup(utf8Of(shown)));
  const double whole = measure_->textSize().x;
  measure_->setText(text::escapeMarkup(utf8Of(std::u32string_view(shown).substr(0, characters))));
  const double before = measure_->textSize().x;
  // Where the line starts in the label's box, as the label aligns it.
  const Vec2 box = view->shownSize();
  const double left = -view->pivot.x * box.x;
  double start = left;
  if (style.align == text::HorizontalAlign::Centre) start = left + (box.x - whole) / 2;
  if (style.align == text::HorizontalAlign::Right) start = left + box.x - whole;
  const Affine labelToField = object().worldTransform().inverse() * view->object().worldTransform();
  return (labelToField * Vec2{start + before, 0}).x;
}

void TextInput::paint(render::DrawList& list, const Affine& toView, Color tint) const {
  Label* view = shownIn();
  if (!focused_ || !view) return;
  const Affine labelToField = object().worldTransform().inverse() * view->object().worldTransform();
  const Vec2 box = view->shownSize();
  const double middle = (labelToField * Vec2{0, (0.5 - view->pivot.y) * box.y}).y;
  const double height = view->style().fontSize * 1.1;
  auto bar = [&](Rect r) {
    list.quad(nullptr,
              {toView * r.min, toView * Vec2{r.max.x, r.min.y}, toView * r.max, toView * Vec2{r.min.x, r.max.y}}, {},
              tint);
  };
  if (!composing_.empty()) {
    // caret_ stays in front of the composition while it grows, so the underline starts there, and
    // the caret below is drawn at its far end.
    const double from = caretX(caret_), to = caretX(caret_ + composing_.size());
    bar({{from, middle - height / 2 - kUnderline}, {to, middle - height / 2}});
  }
  // 1.3 seconds after the last show() leave 0.3, which is lit; 1.7 leave 0.7, which is dark.
  const bool lit = std::fmod(world().clocks().realTime() - blinkFrom_, 2 * kBlinkSeconds) < kBlinkSeconds;
  if (lit) {
    const double x = caretX(caret_ + composing_.size());
    // Just clear of the last glyph, whose ink may reach its advance.
    bar({{x + kCaretGap, middle - height / 2}, {x + kCaretGap + kCaretWidth, middle + height / 2}});
  }
}

ENGINE_COMPONENT(TextInput);

}  // namespace engine::widgets
