#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/text/font_metrics.h"
#include "engine/text/markup.h"

namespace engine::text {

enum class HorizontalAlign : std::uint8_t { Left, Centre, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

// What a label does with text that does not fit its box.
enum class Overflow : std::uint8_t {
  ResizeFreely,  // no box: the label is as large as its text, and only explicit line breaks start a line
  ResizeHeight,  // wraps at the box's width; the label is as tall as its lines
  Clamp,         // keeps the box; what does not fit is cut off
  Shrink,        // keeps the box; the font gets smaller until the text fits
};

// In pixels; the label converts from units.
struct LayoutOptions {
  FontSpec font;              // the size and weight of the label; [b] turns bold on
  int width = 0, height = 0;  // the box, where the overflow mode has one
  Overflow overflow = Overflow::ResizeFreely;
  bool wrap = true;     // in a box: wrap at its width, or keep to explicit line breaks
  int lineSpacing = 0;  // added between lines
  HorizontalAlign align = HorizontalAlign::Centre;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool operator==(const LayoutOptions&) const = default;
};

// A character with ink, placed: x is the pen position, baseline the line's, both from the top left of the box
// (y down).
struct PlacedGlyph {
  char32_t code = 0;
  bool bold = false;
  std::optional<Color> color;  // none: the label's own
  int x = 0, baseline = 0;
  std::size_t character = 0;  // index into the characters laid out, for a typewriter
};

// A line as a range of the characters laid out; trailing blanks and the line break are left out.
struct LaidLine {
  std::size_t begin = 0, end = 0;
  int width = 0;
};

struct TextLayout {
  int pixelSize = 0;                  // the font size used, smaller than asked when shrunk
  int width = 0, height = 0;          // the label's box: the text's extent, or the box it was given
  int textWidth = 0, textHeight = 0;  // the extent of the lines shown
  bool cut = false;                   // some of the text does not fit its box and is not shown whole
  std::vector<LaidLine> lines;
  std::vector<PlacedGlyph> glyphs;
};

// The smallest size that shrinking goes down to; text that still does not fit is cut off there.
constexpr int kSmallestShrunkSize = 8;

// Characters past this many are not shown; it keeps every length in pixels well inside an int.
constexpr std::size_t kMostCharacters = 1 << 16;

TextLayout layOutText(const std::vector<StyledChar>& text, const LayoutOptions& options, FontMetrics& metrics);

// Characters that take no room and show nothing: controls and zero-width formatting marks.
bool isInvisible(char32_t code);

}  // namespace engine::text
