/*
 * Draws glyphs on first request and packs them into texture pages, so that later requests are a
 * single map lookup. A miss in glyph goes through the font library to place, which finds room with
 * placeOn, uploads the pixels and records their position. Images hold plain pointers to page
 * textures, so glyphs and pages are dropped together, and the generation number tells holders that
 * theirs are stale.
 */
#include "engine/text/glyph_cache.h"

#include <algorithm>
#include <stdexcept>

namespace engine::text {
namespace {

// Transparent pixels around every glyph, so that smooth sampling never reaches a neighbour.
constexpr int kPadding = 1;

// From the low end: bold in bit 0, script in bits 1 to 3, outline from bit 4, size from bit 12,
// code point from bit 32. Size 22, outline 2, script value 0 and bold give 90112 + 32 + 1 = 90145
// below the code. Outlines are clamped as rasterise clamps them, so 40 and 32 share an entry.
std::uint64_t keyOf(const GlyphKey& key) {
  return static_cast<std::uint64_t>(key.code) << 32 |
         static_cast<std::uint64_t>(std::clamp(key.font.pixelSize, 0, kLargestPixelSize)) << 12 |
         static_cast<std::uint64_t>(std::clamp(key.outline, 0, kWidestOutline)) << 4 |
         static_cast<std::uint64_t>(key.font.script) << 1 | (key.font.bold ? 1u : 0u);
}

// White at the given coverage, premultiplied: every channel equals the alpha.
std::vector<std::uint32_t> premultipliedWhite(const GlyphBitmap& bitmap) {
  std::vector<std::uint32_t> pixels(bitmap.coverage.size());
  // The multiplication copies the byte into all four channels: 0x80 becomes 0x80808080, whatever
  // the channel order.
  std::transform(bitmap.coverage.begin(), bitmap.coverage.end(), pixels.begin(),
                 [](std::uint8_t alpha) { return alpha * 0x01010101u; });
  return pixels;
}

}  // namespace

GlyphCache::GlyphCache(FontLibrary& fonts, render::TextureMaker& maker, int pageSize)
    : fonts_(fonts), maker_(maker), pageSize_(pageSize) {}

void GlyphCache::setPixelsPerUnit(double pixelsPerUnit) {
  // Written as a negation so that NaN is turned away along with zero and negative densities.
  if (pixelsPerUnit == pixelsPerUnit_ || !(pixelsPerUnit > 0)) return;
  pixelsPerUnit_ = pixelsPerUnit;
  glyphs_.clear();
  pages_.clear();
  ++generation_;
}

const GlyphImage& GlyphCache::glyph(const GlyphKey& key) {
  // References into an unordered_map survive later insertions, so the returned image stays valid
  // until the density changes.
  const auto [entry, added] = glyphs_.try_emplace(keyOf(key));
  if (added) entry->second = place(fonts_.rasterise(key.font, key.outline, key.code));
  return entry->second;
}

bool GlyphCache::holds(const GlyphKey& key) const { return glyphs_.contains(keyOf(key)); }

GlyphImage GlyphCache::place(const GlyphBitmap& bitmap) {
  GlyphImage image;
  if (bitmap.empty()) return image;
  const int width = bitmap.width + 2 * kPadding, height = bitmap.height + 2 * kPadding;
  if (width > pageSize_ || height > pageSize_) throw std::length_error("A glyph is larger than a glyph page");

  render::PixelRect area;
  // Only the newest page is tried; gaps left on earlier ones stay unused.
  if (pages_.empty() || !placeOn(pages_.back(), width, height, area)) {
    pages_.push_back({maker_.makeTexture(pageSize_, pageSize_), {}, 0});
    // Cannot fail: the page is empty and the size was checked against it above.
    placeOn(pages_.back(), width, height, area);
  }
  // Steps from the padded cell to the glyph itself: a 10 by 12 glyph takes a 12 by 14 cell, and a
  // cell at (24, 0) puts its pixels at (25, 1).
  area = {area.x + kPadding, area.y + kPadding, bitmap.width, bitmap.height};
  const std::vector<std::uint32_t> pixels = premultipliedWhite(bitmap);
  pages_.back().texture->update(area, pixels.data());

  const double size = pageSize_;
  // The texture is held by pointer, so this address stays the same when pages_ grows and moves its
  // entries.
  image.page = pages_.back().texture.get();
  image.area = area;
  image.left = bitmap.left;
  image.top = bitmap.top;
  image.uv = {{area.x / size, area.y / size}, {(area.x + area.width) / size, (area.y + area.height) / size}};
  return image;
}

// The shelf that wastes the least height; a new one below the others when that would waste much, or none fits.
bool GlyphCache::placeOn(Page& page, int width, int height, render::PixelRect& area) {
  Shelf* best = nullptr;
  for (Shelf& shelf : page.shelves)
    if (shelf.height >= height && shelf.used + width <= pageSize_ && (!best || shelf.height < best->height))
      best = &shelf;
  const bool roomBelow = page.filled + height <= pageSize_;
  // A glyph 20 high accepts shelves up to 20 + 10 + 2 = 32. A taller one is used only when no new
  // shelf fits below.
  if (best && roomBelow && best->height > height + height / 2 + 2) best = nullptr;
  if (!best) {
    if (!roomBelow) return false;
    // A new shelf is exactly as high as its first glyph and keeps that height.
    page.shelves.push_back({page.filled, height, 0});
    page.filled += height;
    best = &page.shelves.back();
  }
  area = {best->used, best->y, width, height};
  best->used += width;
  return true;
}

}  // namespace engine::text
