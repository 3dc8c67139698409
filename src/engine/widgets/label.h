#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/text/label_text.h"
#include "engine/widgets/widget.h"

namespace engine::text {
class GlyphCache;
}

namespace engine::widgets {

// Where labels find their glyphs, and the script their language is written in. The game hands them over
// once it has a window; a label without them draws nothing.
struct TextSettings {
  text::GlyphCache* glyphs = nullptr;
  text::Script script = text::Script::Korean;
};
TextSettings& textSettingsOf(World& world);

// A widget that shows text. `size` is the box that the text wraps, clamps or shrinks in; a label that
// resizes takes the size of its text. The text's own colour is `textColor` (codes in the text change it);
// the widget's colour tints it all.
class Label : public Widget {
 public:
  static void describe(ComponentClass<Label> c);

  const std::string& text() const { return text_; }
  void setText(std::string text);

  text::LabelStyle& style() { return style_; }
  void setStyle(const text::LabelStyle& style) { style_ = style; }

  // The size the label shows itself at, after resizing to its text.
  Vec2 shownSize() override;
  // The extent of the lines shown, which a box larger than its text leaves room around; none before fonts.
  Vec2 textSize();
  std::size_t characterCount();
  // Whether the text does not fit the label's box as shown; false before the game has fonts.
  bool textCut();
  // The font size in units that the text shows at, after shrinking to its box; the asked size before the game
  // has fonts.
  double fontSizeShown();
  // Where the text's ink lies in the label's own frame (the widget's box placed by its pivot); none without ink
  // or fonts.
  std::optional<Rect> inkBox();
  void setVisibleCharacters(std::size_t count);
  void showAllCharacters();

  void paint(render::DrawList& list, const Affine& toView, Color tint) const override;

 private:
  text::LabelText* prepared() const;
  void setFontSize(double size) { style_.fontSize = size; }
  void setTextColor(Color color) { style_.color = color; }
  void setOutline(double width) { style_.outline = width; }
  void setOutlineColor(Color color) { style_.outlineColor = color; }
  void setBold(bool bold) { style_.bold = bold; }
  void setWrap(bool wrap) { style_.wrap = wrap; }
  void setLineSpacing(double spacing) { style_.lineSpacing = spacing; }
  void setAlignNamed(std::string name);
  void setVerticalAlignNamed(std::string name);
  void setOverflowNamed(std::string name);

  std::string text_;
  text::LabelStyle style_;
  std::size_t visible_ = static_cast<std::size_t>(-1);
  mutable std::unique_ptr<text::LabelText> laidOut_;
  mutable text::GlyphCache* laidWith_ = nullptr;
};

}  // namespace engine::widgets
