#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/geometry.h"
#include "engine/render/texture.h"
#include "engine/text/font_library.h"

namespace engine::text {

struct GlyphKey {
  FontSpec font;
  int outline = 0;  // pixels; 0 is the glyph itself
  char32_t code = 0;
};

// A glyph on a page: its pixel box there, and where that box lies from the pen on the baseline (y down).
struct GlyphImage {
  const render::Texture* page = nullptr;  // none for a glyph without ink, such as a space
  render::PixelRect area;
  int left = 0, top = 0;
  Rect uv;  // 0..1 on the page, v down
};

// Glyphs are drawn once per face, size, weight and outline, as white coverage (premultiplied) on pages that
// the renderer makes; a vertex colour tints them. Pages fill up shelf by shelf and are never emptied, except
// when the pixel density changes, which draws every glyph anew.
class GlyphCache {
 public:
  GlyphCache(FontLibrary& fonts, render::TextureMaker& maker, int pageSize = kDefaultPageSize);

  FontLibrary& fonts() { return fonts_; }

  // Pixels per unit of the view: glyphs are drawn at the size they are shown, so that they stay sharp.
  double pixelsPerUnit() const { return pixelsPerUnit_; }
  void setPixelsPerUnit(double pixelsPerUnit);
  // Grows whenever glyphs drawn before are dropped; what holds glyph images must look them up again.
  std::uint64_t generation() const { return generation_; }

  const GlyphImage& glyph(const GlyphKey& key);
  // Whether the glyph is drawn already, without drawing it.
  bool holds(const GlyphKey& key) const;

  std::size_t pageCount() const { return pages_.size(); }
  std::size_t glyphCount() const { return glyphs_.size(); }

  static constexpr int kDefaultPageSize = 1024;

 private:
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  struct Page {
    std::unique_ptr<render::Texture> texture;
    std::vector<Shelf> shelves;
    int filled = 0;  // height taken by shelves
  };
  GlyphImage place(const GlyphBitmap& bitmap);
  bool placeOn(Page& page, int width, int height, render::PixelRect& area);

  FontLibrary& fonts_;
  render::TextureMaker& maker_;
  int pageSize_;
  double pixelsPerUnit_ = 1;
  std::uint64_t generation_ = 0;
  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
};

}  // namespace engine::text
