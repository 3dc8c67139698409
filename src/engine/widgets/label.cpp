/*
 * Holds a label's text and style and lays them out only when a result is asked for. The setters
 * just store values; prepared() brings one reusable `LabelText` up to date with them, and the
 * measuring methods and paint() read from that. The glyph cache and script come from the world's
 * `TextSettings`. While those hold no cache there is no layout: measurements fall back to plain
 * values and paint() draws nothing.
 */
#include "engine/widgets/label.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine::widgets {

TextSettings& textSettingsOf(World& world) {
  if (TextSettings* settings = world.system<TextSettings>()) return *settings;
  return world.attach(std::make_unique<TextSettings>());
}

void Label::describe(ComponentClass<Label> c) {
  Widget::describe(c);
  c.field("text", &Label::setText).field("fontSize", &Label::setFontSize).field("textColor", &Label::setTextColor);
  c.field("outline", &Label::setOutline).field("outlineColor", &Label::setOutlineColor).field("bold", &Label::setBold);
  c.field("wrap", &Label::setWrap).field("lineSpacing", &Label::setLineSpacing);
  // These three take their value as a name in text, which the setter turns into the enum.
  c.field("align", &Label::setAlignNamed).field("verticalAlign", &Label::setVerticalAlignNamed);
  c.field("overflow", &Label::setOverflowNamed);
}

namespace {
template <class E>
E named(std::string_view text, std::initializer_list<std::pair<std::string_view, E>> names) {
  for (const auto& [name, value] : names)
    if (name == text) return value;
  // Thrown before the setter assigns, so the style keeps its old value. setUp() in the glyph
  // warm-up catches this very type to skip a bad field; another type would escape it.
  throw std::invalid_argument("\"" + std::string(text) + "\" is not one of its names");
}
}  // namespace

void Label::setAlignNamed(std::string name) {
  using A = text::HorizontalAlign;
  style_.align = named<A>(name, {{"left", A::Left}, {"centre", A::Centre}, {"right", A::Right}});
}
void Label::setVerticalAlignNamed(std::string name) {
  using A = text::VerticalAlign;
  style_.verticalAlign = named<A>(name, {{"top", A::Top}, {"middle", A::Middle}, {"bottom", A::Bottom}});
}
void Label::setOverflowNamed(std::string name) {
  using O = text::Overflow;
  style_.overflow = named<O>(
      name,
      {{"resize", O::ResizeFreely}, {"resizeHeight", O::ResizeHeight}, {"clamp", O::Clamp}, {"shrink", O::Shrink}});
}

void Label::setText(std::string text) { text_ = std::move(text); }

// Each call passes on the current size, script, style and text, so a change to any of them needs
// no notice to the layout. The returned pointer belongs to the label and lasts until a different
// glyph cache makes it build a new layout.
text::LabelText* Label::prepared() const {
  const TextSettings& settings = textSettingsOf(world());
  if (!settings.glyphs) return nullptr;
  // A layout is tied to the cache it was built with, so it cannot be carried over to another.
  if (!laidOut_ || laidWith_ != settings.glyphs) {
    laidOut_ = std::make_unique<text::LabelText>(*settings.glyphs);
    laidWith_ = settings.glyphs;
  }
  // A copy takes the script and box, so `style_` keeps only what was set on the label itself.
  text::LabelStyle style = style_;
  style.script = settings.script;
  style.box = size;
  laidOut_->setStyle(style);
  laidOut_->setText(text_);
  // The largest size_t marks that no limit is set.
  if (visible_ == static_cast<std::size_t>(-1))
    laidOut_->showAllCharacters();
  else
    laidOut_->setVisibleCharacters(visible_);
  return laidOut_.get();
}

Vec2 Label::shownSize() {
  text::LabelText* text = prepared();
  return text ? text->size() : size;
}

Vec2 Label::textSize() {
  text::LabelText* text = prepared();
  return text ? text->textSize() : Vec2{0, 0};
}

bool Label::textCut() {
  text::LabelText* text = prepared();
  return text && text->cut();
}

double Label::fontSizeShown() {
  text::LabelText* text = prepared();
  return text ? text->fontSizeShown() : style_.fontSize;
}

std::optional<Rect> Label::inkBox() {
  text::LabelText* text = prepared();
  if (!text) return std::nullopt;
  std::optional<Rect> ink = text->inkBox();
  if (!ink) return ink;
  // As painted: the text's box is centred on its origin, and the pivot moves it within the widget's box.
  const Vec2 centre = (Vec2{0.5, 0.5} - pivot) * text->size();
  return Rect{ink->min + centre, ink->max + centre};
}

std::size_t Label::characterCount() {
  text::LabelText* text = prepared();
  return text ? text->characterCount() : 0;
}

// The limit is kept apart from the text, so it still holds after setText() until
// showAllCharacters() lifts it.
void Label::setVisibleCharacters(std::size_t count) { visible_ = count; }
void Label::showAllCharacters() { visible_ = static_cast<std::size_t>(-1); }

void Label::paint(render::DrawList& list, const Affine& toView, Color tint) const {
  text::LabelText* text = prepared();
  if (!text) return;
  // The text's box is centred on its origin; the pivot moves it within the widget's box.
  const Vec2 shown = text->size();
  // Pivot (0, 0) with a 200 × 40 text gives (100, 20): the text lies to the right of the object's
  // origin and above it. inkBox() uses the same shift and has to stay in step with this one.
  const Vec2 centre = (Vec2{0.5, 0.5} - pivot) * shown;
  text->draw(list, toView * Affine::of(centre), tint);
}

ENGINE_COMPONENT(Label);

}  // namespace engine::widgets
