/*
 * Turns styled characters into lines and placed glyphs in whole pixels. layOutText makes an
 * Attempt, which measures the text at one font size and breaks it into lines; shrinking repeats
 * that at several sizes. It then drops what a fixed box cannot hold, settles the box's size and
 * walks the surviving lines to place glyphs. Lines are index ranges into the same character vector
 * throughout, and advances, kernings and breaks share those indices.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/text/line_breaks.h"

namespace engine::text {
namespace {

// With kMostCharacters lines, the text's height stays inside an int.
constexpr int kWidestLineSpacing = 1 << 12;

// Control characters count as blank, so finish also trims the line break itself off a line's end.
bool isBlank(char32_t code) { return code == U' ' || code == 0x3000 || code == U'\t' || isInvisible(code); }

// The characters of one font size, measured once.
struct Measured {
  // Not owned: the characters must outlive every Attempt that holds this.
  const std::vector<StyledChar>* text;
  std::vector<Break> breaks;
  std::vector<int> advances;  // with the kerning against the character before
  std::vector<int> kernings;  // that kerning alone
};

Measured measure(const std::vector<StyledChar>& text, const FontSpec& font, FontMetrics& metrics) {
  std::u32string codes(text.size(), U' ');
  std::transform(text.begin(), text.end(), codes.begin(), [](const StyledChar& c) { return c.code; });
  Measured result{&text, lineBreaks(codes, font.script), std::vector<int>(text.size(), 0),
                  std::vector<int>(text.size(), 0)};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isInvisible(text[i].code)) continue;
    const FontSpec face{font.script, text[i].bold, font.pixelSize};
    result.advances[i] = metrics.advance(face, text[i].code);
    // Kerning pairs need one face, so a change of weight or an invisible neighbour leaves it 0.
    if (i > 0 && text[i - 1].bold == text[i].bold && !isInvisible(text[i - 1].code))
      result.kernings[i] = metrics.kerning(face, text[i - 1].code, text[i].code);
    result.advances[i] += result.kernings[i];
  }
  return result;
}

int sum(const std::vector<int>& values, std::size_t begin, std::size_t end) {
  return std::accumulate(values.begin() + static_cast<std::ptrdiff_t>(begin),
                         values.begin() + static_cast<std::ptrdiff_t>(end), 0);
}

// A line of blanks alone becomes an empty range of width 0 but still counts as a line.
LaidLine finish(const Measured& m, std::size_t begin, std::size_t end) {
  while (end > begin && isBlank((*m.text)[end - 1].code)) --end;
  return {begin, end, sum(m.advances, begin, end)};
}

// Greedy filling: a line ends at an explicit break, or at the last place it may break before the width is
// passed; a word wider than a whole line is cut where it reaches the edge. Blanks may hang past the edge.
std::vector<LaidLine> breakIntoLines(const Measured& m, int maxWidth, bool wrap) {
  std::vector<LaidLine> lines;
  std::size_t begin = 0;
  int x = 0;
  for (std::size_t i = 0; i < m.text->size(); ++i) {
    // Requiring i > begin leaves at least one character before the cut, so the loop advances even
    // when a single glyph is wider than the box.
    if (wrap && i > begin && x + m.advances[i] > maxWidth && !isBlank((*m.text)[i].code)) {
      // With 10 pixels per character and maxWidth 45, "ab cd" overflows at d (40 + 10). The search
      // back finds the break after the space, so the line is "ab" of width 20, and x restarts at
      // 10 for the c already passed. If no break is found, cut stays at i.
      std::size_t cut = i;
      for (std::size_t j = i; j > begin; --j)
        if (m.breaks[j - 1] == Break::Allowed) {
          cut = j;
          break;
        }
      lines.push_back(finish(m, begin, cut));
      begin = cut;
      x = sum(m.advances, begin, i);
    }
    x += m.advances[i];
    // The last character's break is Must, so the final line is closed here too; empty text gives
    // no lines, and a trailing newline opens no extra one.
    if (m.breaks[i] == Break::Must) {
      lines.push_back(finish(m, begin, i + 1));
      begin = i + 1;
      x = 0;
    }
  }
  return lines;
}

// Without wrapping, a clamped line keeps the characters that fit inside the box.
void cutToWidth(const Measured& m, std::vector<LaidLine>& lines, int maxWidth) {
  for (LaidLine& line : lines) {
    int x = 0;
    std::size_t end = line.begin;
    while (end < line.end && x + m.advances[end] <= maxWidth) x += m.advances[end++];
    // A line that fits whole is left as it is; a cut one is trimmed again, as it may now end in
    // blanks.
    if (end < line.end) line = finish(m, line.begin, end);
  }
}

int heightOf(std::size_t lineCount, const LineMetrics& line, int spacing) {
  if (lineCount == 0) return 0;
  const int n = static_cast<int>(lineCount);
  return n * line.height + (n - 1) * spacing;
}

int widestOf(const std::vector<LaidLine>& lines) {
  int widest = 0;
  for (const LaidLine& line : lines) widest = std::max(widest, line.width);
  return widest;
}

struct Attempt {
  int pixelSize;
  Measured measured;
  std::vector<LaidLine> lines;
  LineMetrics line;
};

Attempt attempt(const std::vector<StyledChar>& text, const LayoutOptions& options, int pixelSize,
                FontMetrics& metrics) {
  const FontSpec font{options.font.script, options.font.bold, pixelSize};
  Measured measured = measure(text, font, metrics);
  // ResizeFreely never wraps, and ResizeHeight wraps whatever `wrap` says.
  const bool wraps = options.overflow == Overflow::ResizeHeight ||
                     (options.wrap && (options.overflow == Overflow::Clamp || options.overflow == Overflow::Shrink));
  std::vector<LaidLine> lines = breakIntoLines(measured, options.width, wraps);
  return {pixelSize, std::move(measured), std::move(lines), metrics.line(font)};
}

bool fits(const Attempt& a, const LayoutOptions& options) {
  return widestOf(a.lines) <= options.width && heightOf(a.lines.size(), a.line, options.lineSpacing) <= options.height;
}

// The largest size that fits the box, found by halving; text grows with its size.
Attempt shrinkToFit(const std::vector<StyledChar>& text, const LayoutOptions& options, FontMetrics& metrics) {
  Attempt best = attempt(text, options, options.font.pixelSize, metrics);
  if (fits(best, options) || options.font.pixelSize <= kSmallestShrunkSize) return best;
  int low = kSmallestShrunkSize, high = options.font.pixelSize - 1;
  // The smallest size is the fallback: it is kept without a test, and returned if no larger one
  // fits.
  best = attempt(text, options, low, metrics);
  while (low < high) {
    // Rounding up makes low = middle progress: with 8 and 9 left it tries 9, where rounding down
    // would try 8 forever.
    const int middle = low + (high - low + 1) / 2;
    Attempt tried = attempt(text, options, middle, metrics);
    if (fits(tried, options)) {
      low = middle;
      best = std::move(tried);
    } else {
      high = middle - 1;
    }
  }
  return best;
}

// Where `used` pixels start within `room`.
int offsetIn(int room, int used, HorizontalAlign align) {
  // Negative when the content is larger than the room: centred, 120 in 100 starts at -10 and
  // sticks out equally on both sides.
  return align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Centre ? (room - used) / 2 : room - used;
}
int offsetIn(int room, int used, VerticalAlign align) {
  return align == VerticalAlign::Top ? 0 : align == VerticalAlign::Middle ? (room - used) / 2 : room - used;
}

}  // namespace

bool isInvisible(char32_t code) {
  return code < 0x20 || code == 0x7f || code == 0xad || (code >= 0x200b && code <= 0x200f) ||
         (code >= 0x2060 && code <= 0x2064) || code == 0xfeff;
}

TextLayout layOutText(const std::vector<StyledChar>& whole, const LayoutOptions& asked, FontMetrics& metrics) {
  const std::vector<StyledChar> cut = whole.size() > kMostCharacters
                                          ? std::vector<StyledChar>(whole.begin(), whole.begin() + kMostCharacters)
                                          : std::vector<StyledChar>{};
  // A copy is made only past the limit, so an empty `cut` means the caller's vector is used
  // directly.
  const std::vector<StyledChar>& text = cut.empty() ? whole : cut;
  LayoutOptions options = asked;
  options.lineSpacing = std::clamp(options.lineSpacing, -kWidestLineSpacing, kWidestLineSpacing);
  Attempt laid = options.overflow == Overflow::Shrink ? shrinkToFit(text, options, metrics)
                                                      : attempt(text, options, options.font.pixelSize, metrics);
  const bool boxed = options.overflow == Overflow::Clamp || options.overflow == Overflow::Shrink;
  TextLayout result;
  // A word wider than a wrapping box sticks out of it too.
  result.cut = options.overflow != Overflow::ResizeFreely && widestOf(laid.lines) > options.width;
  if (boxed) {
    if (!options.wrap) cutToWidth(laid.measured, laid.lines, options.width);
    // One line is kept even if it is taller than the box; the last check below then reports it as
    // cut.
    std::size_t fitting = 1;
    while (fitting < laid.lines.size() && heightOf(fitting + 1, laid.line, options.lineSpacing) <= options.height)
      ++fitting;
    if (laid.lines.size() > fitting) {
      laid.lines.resize(fitting);
      result.cut = true;
    }
    if (!laid.lines.empty() && heightOf(laid.lines.size(), laid.line, options.lineSpacing) > options.height)
      result.cut = true;
  }

  result.pixelSize = laid.pixelSize;
  result.textWidth = widestOf(laid.lines);
  result.textHeight = heightOf(laid.lines.size(), laid.line, options.lineSpacing);
  result.width = options.overflow == Overflow::ResizeFreely ? result.textWidth : options.width;
  result.height = boxed ? options.height : result.textHeight;

  const int top = offsetIn(result.height, result.textHeight, options.verticalAlign);
  for (std::size_t k = 0; k < laid.lines.size(); ++k) {
    const LaidLine& line = laid.lines[k];
    const int baseline = top + static_cast<int>(k) * (laid.line.height + options.lineSpacing) + laid.line.ascent;
    int x = offsetIn(result.width, line.width, options.align);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const StyledChar& c = text[i];
      // Blanks give no glyph but move the pen. An advance already contains its kerning, so the
      // glyph shifts by that too: after a 10-pixel A, a 10-pixel V with kerning -2 is drawn at 8
      // and leaves the pen at 18.
      if (!isBlank(c.code))
        result.glyphs.push_back({c.code, c.bold, c.color, x + laid.measured.kernings[i], baseline, i});
      x += laid.measured.advances[i];
    }
  }
  result.lines = std::move(laid.lines);
  return result;
}

}  // namespace engine::text
