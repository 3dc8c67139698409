#pragma once

#include "engine/text/script.h"

namespace engine::text {

// A face at a size in pixels.
struct FontSpec {
  Script script = Script::Korean;
  bool bold = true;
  int pixelSize = 22;
  bool operator==(const FontSpec&) const = default;
};

struct LineMetrics {
  int ascent = 0;  // baseline below the top of a line
  int height = 0;  // one line, without extra spacing
};

// What layout asks of the fonts; all in whole pixels.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual LineMetrics line(const FontSpec& font) = 0;
  virtual int advance(const FontSpec& font, char32_t code) = 0;
  virtual int kerning(const FontSpec& font, char32_t left, char32_t right) = 0;
};

}  // namespace engine::text
