#include "engine/text/replacement_mark.h"

#include <algorithm>
#include <cmath>

namespace engine::text {
namespace {

// In ems: the diamond's half diagonal and how high its centre stands above the baseline.
constexpr double kHalfDiagonal = 0.46;
constexpr double kCentreHeight = 0.36;

}  // namespace

int replacementMarkAdvance(int pixelSize) { return pixelSize; }

GlyphBitmap drawReplacementMark(int pixelSize, int outline, const GlyphBitmap& question) {
  const double centreX = pixelSize / 2.0, centreY = -kCentreHeight * pixelSize;
  const double reach = kHalfDiagonal * pixelSize + outline * std::sqrt(2.0);
  GlyphBitmap mark;
  mark.left = static_cast<int>(std::floor(centreX - reach)) - 1;
  mark.top = static_cast<int>(std::floor(centreY - reach)) - 1;
  mark.width = mark.height = static_cast<int>(std::ceil(2 * reach)) + 3;
  mark.coverage.resize(static_cast<std::size_t>(mark.width) * static_cast<std::size_t>(mark.height));

  // The question mark's ink is centred on the diamond's centre.
  const int questionLeft = static_cast<int>(std::lround(centreX - question.width / 2.0));
  const int questionTop = static_cast<int>(std::lround(centreY - question.height / 2.0));
  for (int row = 0; row < mark.height; ++row)
    for (int column = 0; column < mark.width; ++column) {
      const double x = mark.left + column + 0.5, y = mark.top + row + 0.5;
      // Distance to the nearest edge of the diamond, positive inside; half a pixel either way is smoothed.
      const double inside = (reach - std::abs(x - centreX) - std::abs(y - centreY)) / std::sqrt(2.0);
      double coverage = std::clamp(inside + 0.5, 0.0, 1.0);
      const int qx = mark.left + column - questionLeft, qy = mark.top + row - questionTop;
      if (outline == 0 && qx >= 0 && qy >= 0 && qx < question.width && qy < question.height)
        coverage *= 1 - question.coverage[static_cast<std::size_t>(qy * question.width + qx)] / 255.0;
      mark.coverage[static_cast<std::size_t>(row * mark.width + column)] =
          static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
  return mark;
}

}  // namespace engine::text
