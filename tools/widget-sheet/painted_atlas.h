#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/render/sprite_frame.h"
#include "engine/text/label_text.h"
#include "support/memory_texture.h"

namespace widget_sheet {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Sprites painted in code in the look's manner (an ink outline, a base colour with a shade below and a gloss line
// above), on one memory page: stand-ins for the baked atlases, which this tool does not need.
class PaintedAtlas final : public engine::render::SpriteSource {
 public:
  static constexpr int kPage = 1024;
  static constexpr double kPixelsPerUnit = 2;

  // A rounded box `size` units large, nine-sliced at its corners.
  void box(const std::string& name, Vec2 size, double radius, Color base, Color shade, bool gloss = true) {
    paint(name, size, radius, [&](double x, double y, double inside) {
      (void)x;
      if (inside < kInk) return engine::text::kInk;
      const double fromBottom = y;
      if (fromBottom < kLip + kInk) return shade;  // the lip
      if (gloss && size.y - y < kInk + 7 && size.y - y > kInk + 4 && inside > radius * 0.6) return lighter(base);
      return base;
    });
    frames_[name].slice = {radius + kInk, radius + kInk, radius + kInk, radius + kInk};
  }
  // A disc `diameter` units across.
  void disc(const std::string& name, double diameter, Color base, Color shade) {
    paint(name, {diameter, diameter}, diameter / 2, [&](double x, double y, double inside) {
      if (inside < kInk) return engine::text::kInk;
      const double dx = x - diameter * 0.38, dy = y - diameter * 0.62;
      if (std::hypot(dx, dy) < diameter * 0.14) return lighter(base);
      return y < diameter * 0.42 ? shade : base;
    });
  }

  const engine::render::SpriteFrame* findSprite(std::string_view name) const override {
    const auto found = frames_.find(std::string(name));
    return found == frames_.end() ? nullptr : &found->second;
  }

 private:
  static constexpr double kInk = 3, kLip = 5;

  static Color lighter(Color c) {
    return {c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, 1};
  }

  // Paints a rounded box of `size` units; `colour(x, y, inside)` picks each pixel's colour from its place (units
  // from the bottom left) and its distance inside the edge.
  template <class Colour>
  void paint(const std::string& name, Vec2 size, double radius, Colour colour) {
    const int w = static_cast<int>(std::ceil(size.x * kPixelsPerUnit)),
              h = static_cast<int>(std::ceil(size.y * kPixelsPerUnit));
    if (shelfX_ + w > kPage) shelfX_ = 0, shelfY_ += shelfHeight_ + 2, shelfHeight_ = 0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        const double x = (px + 0.5) / kPixelsPerUnit, y = size.y - (py + 0.5) / kPixelsPerUnit;
        // Distance inside the rounded outline, in units.
        const double qx = std::abs(x - size.x / 2) - (size.x / 2 - radius);
        const double qy = std::abs(y - size.y / 2) - (size.y / 2 - radius);
        const double inside =
            radius - std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) - std::min(std::max(qx, qy), 0.0);
        const double coverage = std::clamp(inside * kPixelsPerUnit, 0.0, 1.0);
        if (coverage <= 0) continue;
        const Color c = colour(x, y, inside);
        auto byte = [&](float v) {
          return static_cast<std::uint32_t>(std::lround(std::clamp(v * coverage, 0.0, 1.0) * 255));
        };
        pixels[static_cast<std::size_t>(py * w + px)] = byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(1) << 24;
      }
    page_.update({shelfX_, shelfY_, w, h}, pixels.data());
    engine::render::SpriteFrame& frame = frames_[name];
    frame.page = &page_;
    frame.uv = {{double(shelfX_) / kPage, double(shelfY_) / kPage},
                {double(shelfX_ + w) / kPage, double(shelfY_ + h) / kPage}};
    frame.box = Rect::around({0, 0}, size);
    shelfX_ += w + 2;
    shelfHeight_ = std::max(shelfHeight_, h);
  }

  support::MemoryTexture page_{kPage, kPage};
  std::map<std::string, engine::render::SpriteFrame> frames_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace widget_sheet
