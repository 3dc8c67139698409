#pragma once

#include "engine/text/font_library.h"

namespace engine::text {

// The fonts have no replacement mark, so it is drawn here: a diamond with a question mark cut out of it.
int replacementMarkAdvance(int pixelSize);

// With an outline, the ring around the diamond; else the diamond with `question` (a glyph placed as
// FontLibrary places them) cut out of its middle.
GlyphBitmap drawReplacementMark(int pixelSize, int outline, const GlyphBitmap& question);

}  // namespace engine::text
