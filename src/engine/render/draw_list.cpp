#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Far below a pixel at any scale a view is drawn at, and far above the rounding of mapped corners.
constexpr double kSame = 1e-6;

bool same(double a, double b) { return std::abs(a - b) <= kSame; }
bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }

bool inside(const Rect& area, float x, float y) {
  return x >= area.min.x && x <= area.max.x && y >= area.min.y && y <= area.max.y;
}

}  // namespace

void DrawList::triangles(const Texture* texture, const std::vector<Vertex>& vertices,
                         const std::vector<std::uint32_t>& indices, Blend blend) {
  const std::uint32_t base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  const std::size_t before = indices_.size();
  std::size_t i = 0;
  if (hidden_)
    for (; i + 3 <= indices.size(); i += 3) {
      const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
      if (inside(*hidden_, a.x, a.y) && inside(*hidden_, b.x, b.y) && inside(*hidden_, c.x, c.y)) {
        noteHidden(texture);
        continue;
      }
      indices_.insert(indices_.end(), {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
    }
  for (; i < indices.size(); ++i) indices_.push_back(base + indices[i]);
  const auto written = static_cast<std::uint32_t>(indices_.size() - before);
  if (written > 0 || written == indices.size()) extend(texture, blend, written);
}

bool DrawList::writtenAroundHidden(const Texture* texture, const std::array<Vec2, 4>& corners,
                                   const std::array<Vec2, 4>& uv, Color color, Blend blend) {
  Rect bounds{corners[0], corners[0]};
  for (const Vec2& corner : corners) bounds = bounds.united({corner, corner});
  const Rect hole = bounds.intersected(*hidden_);
  if (hole.empty()) return false;
  if (hidden_->contains(bounds.min) && hidden_->contains(bounds.max)) {
    noteHidden(texture);
    return true;
  }
  // Only a quad whose sides stand along the axes, with its picture laid on it without distortion, is cut: its
  // pieces then show every pixel as the whole would.
  const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
  const bool upright = (same(across.y, 0) && same(up.x, 0)) || (same(across.x, 0) && same(up.y, 0));
  if (!upright || !same(corners[2], corners[1] + up) || !same(uv[2], uv[1] + uv[3] - uv[0])) return false;
  const double determinant = across.x * up.y - across.y * up.x;
  if (same(determinant, 0)) return false;
  const Vec2 uvAcross = uv[1] - uv[0], uvUp = uv[3] - uv[0];
  const auto uvAt = [&](Vec2 point) {
    const Vec2 d = point - corners[0];
    const double s = (d.x * up.y - d.y * up.x) / determinant, t = (across.x * d.y - across.y * d.x) / determinant;
    return uv[0] + uvAcross * s + uvUp * t;
  };
  const Rect pieces[] = {
      {bounds.min, {bounds.max.x, hole.min.y}},                // below
      {{bounds.min.x, hole.max.y}, bounds.max},                // above
      {{bounds.min.x, hole.min.y}, {hole.min.x, hole.max.y}},  // left
      {{hole.max.x, hole.min.y}, {bounds.max.x, hole.max.y}},  // right
  };
  for (const Rect& piece : pieces) {
    if (piece.empty()) continue;
    const std::array<Vec2, 4> at{piece.min, Vec2{piece.max.x, piece.min.y}, piece.max, Vec2{piece.min.x, piece.max.y}};
    writeQuad(texture, at, {uvAt(at[0]), uvAt(at[1]), uvAt(at[2]), uvAt(at[3])}, color, blend);
  }
  return true;
}

}  // namespace engine::render
