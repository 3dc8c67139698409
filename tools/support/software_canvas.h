/*
 * Rasterises indexed triangles on the CPU into an array of float pixels, and hands the result out
 * as 8-bit rows. draw() walks the runs in list order, sets the pixel clip for each with clipTo()
 * and passes each quad or triangle to fan(), which tests pixel centres with inside(), samples the
 * page and blends. The clip is state shared by these steps, so clipTo() has to run before fan().
 * Later shapes go over earlier ones, so the order of the list decides what is on top.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "support/memory_texture.h"

namespace support {

// Draws a DrawList of memory pages into pixels, as the renderer would: smooth sampling, premultiplied
// blending. For looking at what the engine writes without a GPU.
class SoftwareCanvas {
 public:
  struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
  };

  // The view is `width` × `height` units with its origin in the centre, drawn at `scale` pixels a unit.
  SoftwareCanvas(int width, int height, double scale, engine::Color background)
      : width_(static_cast<int>(width * scale)),
        height_(static_cast<int>(height * scale)),
        scale_(scale),
        pixels_(
            static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
            Rgba{background.r * background.a, background.g * background.a, background.b * background.a, background.a}) {
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // Row 0 is the top of the picture. The caller keeps x and y below width() and height().
  const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

  void draw(const engine::render::DrawList& list) {
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    for (const engine::render::DrawRun& run : list.runs()) {
      // Null when the run has no texture or one of another type; sample() then gives opaque white,
      // so the shape shows its plain vertex colour.
      const auto* page = dynamic_cast<const MemoryTexture*>(run.texture);
      clipTo(run.clip >= 0 ? &list.clips()[static_cast<std::size_t>(run.clip)] : nullptr);
      const std::uint32_t end = run.firstIndex + run.indexCount;
      for (std::uint32_t i = run.firstIndex; i + 2 < end;) {
        // With b = 8, the indices 8 9 10 8 10 11 make a quad of vertices 8 to 11; any other
        // pattern is drawn three indices at a time.
        const std::uint32_t b = indices[i];
        // A quad is drawn as one shape, so that its diagonal is not blended twice.
        const bool quad = i + 5 < end && indices[i + 1] == b + 1 && indices[i + 2] == b + 2 && indices[i + 3] == b &&
                          indices[i + 4] == b + 2 && indices[i + 5] == b + 3;
        if (quad) {
          fan({vertices[b], vertices[b + 1], vertices[b + 2], vertices[b + 3]}, page);
          i += 6;
        } else {
          fan({vertices[b], vertices[indices[i + 1]], vertices[indices[i + 2]]}, page);
          i += 3;
        }
      }
    }
  }

  // 8-bit RGBA rows, not premultiplied, for writing a picture.
  std::vector<std::uint8_t> straightRgba() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) {
      // A pixel with no alpha has no colour to recover, and dividing by 1 avoids 0/0. Elsewhere
      // 0.25 at alpha 0.5 becomes 0.5, written as 128.
      const float a = p.a > 0 ? p.a : 1;
      for (const float c : {p.r / a, p.g / a, p.b / a, p.a})
        bytes.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)));
    }
    return bytes;
  }

 private:
  using Vertex = engine::render::Vertex;

  Rgba sample(const MemoryTexture* page, double u, double v) const {
    if (!page) return {1, 1, 1, 1};
    // Texel centres lie at halves: on a page 4 wide, u = 0.5 gives x = 1.5, an even mix of texels
    // 1 and 2.
    const double x = u * page->width() - 0.5, y = v * page->height() - 0.5;
    // Near the left or top edge x is negative; floor keeps fx between 0 and 1, where a bare cast
    // would round towards zero and make a weight negative.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    Rgba result;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        // Past the edge of the page the border texel is repeated.
        const int px = std::clamp(x0 + dx, 0, page->width() - 1), py = std::clamp(y0 + dy, 0, page->height() - 1);
        const std::uint32_t texel = page->at(px, py);
        const auto weight = static_cast<float>((dx ? fx : 1 - fx) * (dy ? fy : 1 - fy));
        result.r += weight * static_cast<float>(texel & 0xff) / 255;
        result.g += weight * static_cast<float>(texel >> 8 & 0xff) / 255;
        result.b += weight * static_cast<float>(texel >> 16 & 0xff) / 255;
        result.a += weight * static_cast<float>(texel >> 24) / 255;
      }
    return result;
  }

  // Only pixels whose centres lie in the clip (view units) are drawn; all of them without one.
  void clipTo(const engine::Rect* clip) {
    // Both ends are inclusive, hence the - 1.
    clip_ = {0, 0, width_ - 1, height_ - 1};
    if (!clip) return;
    const double units = 1 / scale_;
    auto column = [&](double x) { return (x + width_ * units / 2) * scale_; };
    auto row = [&](double y) { return (height_ * units / 2 - y) * scale_; };
    // At scale 1 on a view 1280 wide, a clip from -100 to 100 covers columns 540 to 739. The top
    // row comes from max.y because rows count downwards. A clip outside the view leaves an empty
    // range, and fan() draws nothing.
    clip_ = {std::max(0, static_cast<int>(std::ceil(column(clip->min.x) - 0.5))),
             std::max(0, static_cast<int>(std::ceil(row(clip->max.y) - 0.5))),
             std::min(width_ - 1, static_cast<int>(std::floor(column(clip->max.x) - 0.5))),
             std::min(height_ - 1, static_cast<int>(std::floor(row(clip->min.y) - 0.5)))};
  }

  // A convex fan of three or four corners; each pixel centre inside it is drawn once.
  void fan(const std::vector<Vertex>& v, const MemoryTexture* page) {
    std::vector<engine::Vec2> p;
    for (const Vertex& corner : v)
      p.push_back({(corner.x + width_ / scale_ / 2) * scale_, (height_ / scale_ / 2 - corner.y) * scale_});
    double left = p[0].x, right = p[0].x, top = p[0].y, bottom = p[0].y;
    for (const engine::Vec2& q : p)
      left = std::min(left, q.x), right = std::max(right, q.x), top = std::min(top, q.y),
      bottom = std::max(bottom, q.y);
    // The bounding box only limits the search; inside() decides about each pixel.
    const int x0 = std::max(clip_.left, static_cast<int>(std::floor(left))),
              x1 = std::min(clip_.right, static_cast<int>(std::ceil(right)));
    const int y0 = std::max(clip_.top, static_cast<int>(std::floor(top))),
              y1 = std::min(clip_.bottom, static_cast<int>(std::ceil(bottom)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        for (std::size_t k = 1; k + 1 < p.size(); ++k) {
          std::array<double, 3> w;
          if (!inside({p[0], p[k], p[k + 1]}, {x + 0.5, y + 0.5}, w)) continue;
          const double u = w[0] * v[0].u + w[1] * v[k].u + w[2] * v[k + 1].u;
          const double t = w[0] * v[0].v + w[1] * v[k].v + w[2] * v[k + 1].v;
          blend(x, y, sample(page, u, t), v[0].color);
          // A centre on the shared diagonal is inside both triangles, so the search ends at the
          // first hit.
          break;
        }
  }

  // Fills w with the weight of each corner, which add up to 1. For corners (0,0), (4,0), (0,4) and
  // c = (1,1) the area term is 16 and w is 0.5, 0.25, 0.25.
  static bool inside(const std::array<engine::Vec2, 3>& p, engine::Vec2 c, std::array<double, 3>& w) {
    const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    // A degenerate triangle covers nothing, and w is left unset. Otherwise dividing by the signed
    // area makes either winding work.
    if (area == 0) return false;
    for (int k = 0; k < 3; ++k) {
      const engine::Vec2& a = p[(k + 1) % 3];
      const engine::Vec2& b = p[(k + 2) % 3];
      w[k] = ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / area;
    }
    return w[0] >= 0 && w[1] >= 0 && w[2] >= 0;
  }

  void blend(int x, int y, const Rgba& texel, const engine::Color& c) {
    // The texel is already premultiplied, so its colour is scaled by the tint and the tint's
    // alpha. White tinted red at alpha 0.5 gives (0.5, 0, 0, 0.5), which turns a white pixel into
    // (1, 0.5, 0.5, 1).
    const Rgba source{texel.r * c.r * c.a, texel.g * c.g * c.a, texel.b * c.b * c.a, texel.a * c.a};
    Rgba& target = pixels_[static_cast<std::size_t>(y * width_ + x)];
    target = {source.r + target.r * (1 - source.a), source.g + target.g * (1 - source.a),
              source.b + target.b * (1 - source.a), source.a + target.a * (1 - source.a)};
  }

  struct PixelBounds {
    int left, top, right, bottom;
  };

  int width_, height_;
  double scale_;
  PixelBounds clip_{0, 0, 0, 0};
  std::vector<Rgba> pixels_;
};

}  // namespace support
