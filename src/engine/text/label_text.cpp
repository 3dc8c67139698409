#include "engine/text/label_text.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/text/utf8.h"

namespace engine::text {
namespace {

// Longer boxes than this are taken as this long; it keeps pixel arithmetic far from overflowing.
constexpr double kLongestPixels = 1 << 20;

// Line spacing may be negative, to pull lines together; other lengths are not. A length that is not a
// number is none.
int toPixels(double units, double density, double least = 0) {
  const double pixels = std::round(units * density);
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::clamp(pixels, least, kLongestPixels));
}

}  // namespace

int LabelText::pixelSizeAsked(double density) const {
  return std::clamp(toPixels(style_.fontSize, density), kSmallestPixelSize, kLargestPixelSize);
}

void LabelText::setText(std::string_view text) {
  if (text == source_) return;
  source_ = text;
  laidOut_ = false;
}

void LabelText::setStyle(const LabelStyle& style) {
  // Colours are applied as the glyphs are drawn, so a change of colour alone keeps the layout.
  LabelStyle recoloured = style_;
  recoloured.color = style.color;
  recoloured.outlineColor = style.outlineColor;
  if (style != recoloured) laidOut_ = false;
  style_ = style;
}

const TextLayout& LabelText::layout() {
  const double density = glyphs_->pixelsPerUnit();
  if (laidOut_ && laidAtDensity_ == density) return layout_;
  const std::vector<StyledChar> styled = parseMarkup(decodeUtf8(source_), style_.bold);
  LayoutOptions options;
  options.font = {style_.script, style_.bold, pixelSizeAsked(density)};
  options.width = toPixels(style_.box.x, density);
  options.height = toPixels(style_.box.y, density);
  options.overflow = style_.overflow;
  options.wrap = style_.wrap;
  options.lineSpacing = toPixels(style_.lineSpacing, density, -kLongestPixels);
  options.align = style_.align;
  options.verticalAlign = style_.verticalAlign;
  layout_ = layOutText(styled, options, glyphs_->fonts());
  characters_ = std::min(styled.size(), kMostCharacters);
  laidOut_ = true;
  laidAtDensity_ = density;
  quadsBuilt_ = false;
  ++layouts_;
  return layout_;
}

Vec2 LabelText::size() {
  const TextLayout& laid = layout();
  return Vec2{laid.width, laid.height} / laidAtDensity_;
}

Vec2 LabelText::textSize() {
  const TextLayout& laid = layout();
  return Vec2{laid.textWidth, laid.textHeight} / laidAtDensity_;
}

double LabelText::fontSizeShown() { return layout().pixelSize / laidAtDensity_; }

bool LabelText::cut() { return layout().cut; }

int LabelText::lineCount() { return static_cast<int>(layout().lines.size()); }

std::size_t LabelText::characterCount() {
  layout();
  return characters_;
}

int LabelText::outlineShown() {
  const TextLayout& laid = layout();
  // A shrunk label keeps the proportions of its outline.
  const double shrunk = static_cast<double>(laid.pixelSize) / pixelSizeAsked(laidAtDensity_);
  return std::min(toPixels(style_.outline * shrunk, laidAtDensity_), kWidestOutline);
}

std::vector<GlyphKey> LabelText::glyphKeys() {
  const TextLayout& laid = layout();
  const int outline = outlineShown();
  std::vector<GlyphKey> keys;
  keys.reserve(laid.glyphs.size() * (outline > 0 ? 2 : 1));
  for (const PlacedGlyph& glyph : laid.glyphs) {
    const FontSpec font{style_.script, glyph.bold, laid.pixelSize};
    if (outline > 0) keys.push_back({font, outline, glyph.code});
    keys.push_back({font, 0, glyph.code});
  }
  return keys;
}

void LabelText::buildQuads() {
  const TextLayout& laid = layout();
  outlines_.clear();
  fills_.clear();
  const double density = laidAtDensity_;
  // The box's top left, on whole pixels, so that glyphs land on the pixel grid when the label does.
  const int originX = -laid.width / 2, originY = laid.height / 2;
  const int outline = outlineShown();
  const auto add = [&](std::vector<Quad>& quads, const GlyphImage& image, const PlacedGlyph& glyph) {
    if (!image.page) return;
    const double left = originX + glyph.x + image.left, top = originY - (glyph.baseline + image.top);
    const Rect box{Vec2{left, top - image.area.height} / density, Vec2{left + image.area.width, top} / density};
    quads.push_back({image.page, box, image.uv, glyph.color, glyph.character});
  };
  for (const PlacedGlyph& glyph : laid.glyphs) {
    const FontSpec font{style_.script, glyph.bold, laid.pixelSize};
    if (outline > 0) add(outlines_, glyphs_->glyph({font, outline, glyph.code}), glyph);
    add(fills_, glyphs_->glyph({font, 0, glyph.code}), glyph);
  }
  quadsBuilt_ = true;
  quadsOfGeneration_ = glyphs_->generation();
}

std::optional<Rect> LabelText::inkBox() {
  layout();
  if (!quadsBuilt_ || quadsOfGeneration_ != glyphs_->generation()) buildQuads();
  std::optional<Rect> ink;
  for (const Quad& quad : fills_) {
    if (quad.character >= visible_) continue;
    ink = ink ? Rect{glm::min(ink->min, quad.box.min), glm::max(ink->max, quad.box.max)} : quad.box;
  }
  return ink;
}

void LabelText::draw(render::DrawList& list, const Affine& placement, Color tint) {
  layout();
  if (!quadsBuilt_ || quadsOfGeneration_ != glyphs_->generation()) buildQuads();
  // A label that is only moved lands on whole pixels, where its glyphs are sharpest.
  Affine toView = placement;
  if (toView.xAxis == Vec2{1, 0} && toView.yAxis == Vec2{0, 1})
    toView.origin = glm::round(toView.origin * laidAtDensity_) / laidAtDensity_;
  for (const std::vector<Quad>* quads : {&outlines_, &fills_})
    for (const Quad& quad : *quads) {
      if (quad.character >= visible_) continue;
      const Color fill = quad.color.value_or(style_.color);
      // A ring takes the transparency of its glyph, so that a character hidden by its code hides wholly.
      const Color colour = quads == &outlines_ ? style_.outlineColor.withAlpha(style_.outlineColor.a * fill.a) : fill;
      const Rect& b = quad.box;
      const Rect& uv = quad.uv;
      list.quad(quad.page,
                {toView * b.min, toView * Vec2{b.max.x, b.min.y}, toView * b.max, toView * Vec2{b.min.x, b.max.y}},
                {Vec2{uv.min.x, uv.max.y}, uv.max, Vec2{uv.max.x, uv.min.y}, uv.min}, colour * tint);
    }
}

}  // namespace engine::text
