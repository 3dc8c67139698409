#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/text_layout.h"

namespace engine::text {

// The ink of the look, the usual outline colour.
constexpr Color kInk{0x2b / 255.0f, 0x1d / 255.0f, 0x2e / 255.0f, 1};

// How a label shows its text; lengths in units.
struct LabelStyle {
  double fontSize = 22;
  bool bold = true;
  Script script = Script::Korean;
  Color color = kWhite;  // of text before any colour code
  HorizontalAlign align = HorizontalAlign::Centre;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  double lineSpacing = 0;
  Overflow overflow = Overflow::ResizeFreely;
  Vec2 box{0, 0};      // width for wrapping, and height too for clamping and shrinking
  bool wrap = true;    // in a box that keeps its size
  double outline = 0;  // width of the ring around each glyph; none at 0
  Color outlineColor = kInk;
  bool operator==(const LabelStyle&) const = default;
};

// The text of a label: parsed, laid out and turned into glyph quads only when its text, style or the
// pixel density has changed, and drawn from that as often as needed. The label's box is centred on its
// origin, y up.
class LabelText {
 public:
  explicit LabelText(GlyphCache& glyphs) : glyphs_(&glyphs) {}

  // UTF-8 with colour codes; invalid bytes show as replacement marks.
  void setText(std::string_view text);
  const std::string& text() const { return source_; }
  void setStyle(const LabelStyle& style);
  const LabelStyle& style() const { return style_; }

  // The label's box in units as laid out: the text's extent where the label resizes, else its given box.
  Vec2 size();
  // The extent of the lines shown.
  Vec2 textSize();
  // The font size in units after shrinking.
  double fontSizeShown();
  int lineCount();
  // Whether some of the text lies outside the box (cut off, or sticking out), even after shrinking.
  bool cut();
  // Where the ink of the characters shown lies, in units from the box's centre (y up); none without ink.
  std::optional<Rect> inkBox();
  // Characters shown (codes excluded; blanks and line breaks included), which a typewriter counts through.
  std::size_t characterCount();

  // A typewriter shows the first n characters; all by default.
  void setVisibleCharacters(std::size_t count) { visible_ = count; }
  void showAllCharacters() { visible_ = kAll; }

  // Writes the glyphs: outlines first, then fills, so that a ring never covers a neighbour. `tint`
  // multiplies every colour. A placement that only moves the label is rounded to whole pixels of the view,
  // whose density the glyph cache holds.
  void draw(render::DrawList& list, const Affine& placement, Color tint = kWhite);

  // The glyphs that drawing asks the cache for, rings before fills, without drawing any: what a warm-up draws ahead.
  std::vector<GlyphKey> glyphKeys();

  // How often the text has been laid out.
  int layouts() const { return layouts_; }

 private:
  struct Quad {
    const render::Texture* page;
    Rect box;  // units, y up
    Rect uv;
    std::optional<Color> color;  // of its code; none for the label's own
    std::size_t character;
  };
  static constexpr std::size_t kAll = static_cast<std::size_t>(-1);

  const TextLayout& layout();
  int pixelSizeAsked(double density) const;
  int outlineShown();
  void buildQuads();

  GlyphCache* glyphs_;
  std::string source_;
  LabelStyle style_;
  std::size_t visible_ = kAll;

  bool laidOut_ = false;
  double laidAtDensity_ = 0;
  std::uint64_t quadsOfGeneration_ = 0;
  bool quadsBuilt_ = false;
  std::size_t characters_ = 0;
  TextLayout layout_;
  std::vector<Quad> outlines_, fills_;
  int layouts_ = 0;
};

}  // namespace engine::text
