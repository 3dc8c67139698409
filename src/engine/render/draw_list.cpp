/*
 * Gathers a frame's quads and triangles into batches of one texture, blend and clip, then flattens
 * them into shared vertex and index arrays with one run a batch. A write first loses what the
 * hidden area covers, then batchFor picks the batch it goes into. The clip and hidden area in
 * force at the time of the write are the ones that count. Each write through batchFor marks the
 * layout stale, and the next read rebuilds it whole, so reads are best left until the writing is
 * done.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Far below a pixel at any scale a view is drawn at, and far above the rounding of mapped corners.
constexpr double kSame = 1e-6;

bool same(double a, double b) { return std::abs(a - b) <= kSame; }
bool same(Vec2 a, Vec2 b) { return same(a.x, b.x) && same(a.y, b.y); }

// The edges count as inside, whereas for overlaps() boxes that only touch are apart.
bool inside(const Rect& area, float x, float y) {
  return x >= area.min.x && x <= area.max.x && y >= area.min.y && y <= area.max.y;
}

}  // namespace

// Batches are emptied but not destroyed, which keeps their room. batchFor relies on this emptying:
// it resets a reused batch's texture, blend, clip and bounds, but not its vertices or indices. The
// hidden area goes too, so it has to be set again for each frame.
void DrawList::clear() {
  for (std::size_t i = 0; i < batchCount_; ++i) {
    batches_[i].vertices.clear();
    batches_[i].indices.clear();
  }
  batchCount_ = 0;
  layout_.current = false;
  clips_.clear();
  clipStack_.clear();
  hidden_.reset();
  hiddenPages_.clear();
}

void DrawList::triangles(const Texture* texture, const std::vector<Vertex>& vertices,
                         const std::vector<std::uint32_t>& indices, Blend blend) {
  kept_.clear();
  std::size_t i = 0;
  if (hidden_)
    for (; i + 3 <= indices.size(); i += 3) {
      // A rectangle is convex, so a triangle with its three corners inside lies inside as a whole.
      const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
      if (inside(*hidden_, a.x, a.y) && inside(*hidden_, b.x, b.y) && inside(*hidden_, c.x, c.y)) {
        noteHidden(texture);
        continue;
      }
      kept_.insert(kept_.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
  // With no hidden area i is still 0 and this copies everything; otherwise it adds only what
  // follows the last whole triangle.
  kept_.insert(kept_.end(), indices.begin() + static_cast<std::ptrdiff_t>(i), indices.end());
  // Wholly hidden, it is left out; with no triangles at all, its page is still the frame's.
  if (kept_.empty() && !indices.empty()) return;
  // The bounds start at a kept vertex, so that the default Rect does not stretch them, and take in
  // only vertices that kept triangles use. All the vertices are still appended below, so that the
  // indices need nothing but the base added.
  Rect bounds;
  if (!kept_.empty()) bounds.min = bounds.max = Vec2{vertices[kept_[0]].x, vertices[kept_[0]].y};
  for (const std::uint32_t index : kept_) {
    const Vec2 at{vertices[index].x, vertices[index].y};
    bounds = bounds.united({at, at});
  }
  Batch& batch = batchFor(texture, blend, bounds);
  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
  for (const std::uint32_t index : kept_) batch.indices.push_back(base + index);
}

void DrawList::writeQuad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uv,
                         Color color, Blend blend) {
  Batch& batch = batchFor(texture, blend, boundsOf(corners));
  const auto base = static_cast<std::uint32_t>(batch.vertices.size());
  for (int i = 0; i < 4; ++i)
    batch.vertices.push_back({static_cast<float>(corners[i].x), static_cast<float>(corners[i].y), color,
                              static_cast<float>(uv[i].x), static_cast<float>(uv[i].y)});
  // Two triangles sharing the diagonal from corner 0 to corner 2: in a batch that already holds 8
  // vertices they become 8, 9, 10 and 8, 10, 11.
  for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(base + i);
}

// The reference holds only until the next call, which may grow batches_ and move its elements.
DrawList::Batch& DrawList::batchFor(const Texture* texture, Blend blend, const Rect& bounds) {
  layout_.current = false;
  const int clip = clipStack_.empty() ? -1 : clipStack_.back();
  // The earliest that nothing written since reaches into: rows alike then share their runs, each row's
  // background with the first row's, its icon with the first icon, and so on.
  Batch* joined = nullptr;
  // Walks back from the newest batch. The match is noted before the overlap test, since joining a
  // batch that the write itself overlaps is fine: its triangles go after those already there. With
  // a background A and then a label B, another A quad clear of B joins A, but one that reaches
  // into B stops the walk there and gets a new batch.
  for (std::size_t i = batchCount_, looked = 0; i-- > 0 && looked < kLookBack; ++looked) {
    Batch& batch = batches_[i];
    if (batch.texture == texture && batch.blend == blend && batch.clip == clip) joined = &batch;
    // What is drawn later over it must stay over it.
    if (overlaps(batch.bounds, bounds)) break;
  }
  if (joined) {
    // The united box may also cover gaps between its quads; that can only cost a later write a
    // join, never the drawing order.
    joined->bounds = joined->bounds.united(bounds);
    return *joined;
  }
  if (batchCount_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[batchCount_++];
  batch.texture = texture, batch.blend = blend, batch.clip = clip, batch.bounds = bounds;
  return batch;
}

const DrawList::Layout& DrawList::laidOut() const {
  if (layout_.current) return layout_;
  layout_.current = true;
  layout_.vertices.clear();
  layout_.indices.clear();
  layout_.runs.clear();
  for (std::size_t i = 0; i < batchCount_; ++i) {
    const Batch& batch = batches_[i];
    const auto base = static_cast<std::uint32_t>(layout_.vertices.size());
    const auto first = static_cast<std::uint32_t>(layout_.indices.size());
    layout_.vertices.insert(layout_.vertices.end(), batch.vertices.begin(), batch.vertices.end());
    // Batch indices count from the batch's own first vertex: after a batch of 4 vertices, the next
    // one's 0, 1, 2 become 4, 5, 6.
    for (const std::uint32_t index : batch.indices) layout_.indices.push_back(base + index);
    layout_.runs.push_back(
        {batch.texture, batch.blend, batch.clip, first, static_cast<std::uint32_t>(batch.indices.size())});
  }
  return layout_;
}

// Needs hidden_ to be set, which quad() checks first. True means that nothing is left for the
// caller to write.
bool DrawList::writtenAroundHidden(const Texture* texture, const std::array<Vec2, 4>& corners,
                                   const std::array<Vec2, 4>& uv, Color color, Blend blend) {
  const Rect bounds = boundsOf(corners);
  const Rect hole = bounds.intersected(*hidden_);
  if (hole.empty()) return false;
  if (hidden_->contains(bounds.min) && hidden_->contains(bounds.max)) {
    noteHidden(texture);
    return true;
  }
  // Only a quad whose sides stand along the axes, with its picture laid on it without distortion, is cut: its
  // pieces then show every pixel as the whole would.
  const Vec2 across = corners[1] - corners[0], up = corners[3] - corners[0];
  // Sides along the axes either way round, so a quad turned by a quarter is cut as well.
  const bool upright = (same(across.y, 0) && same(up.x, 0)) || (same(across.x, 0) && same(up.y, 0));
  if (!upright || !same(corners[2], corners[1] + up) || !same(uv[2], uv[1] + uv[3] - uv[0])) return false;
  const double determinant = across.x * up.y - across.y * up.x;
  // A quad without area has no inverse mapping, and uvAt would divide by zero.
  if (same(determinant, 0)) return false;
  const Vec2 uvAcross = uv[1] - uv[0], uvUp = uv[3] - uv[0];
  // Solves point = corners[0] + across * s + up * t, then takes the same steps through the
  // texture. For a quad from (0, 0) to (10, 4), the point (5, 4) gives s = 20 / 40 = 0.5 and t =
  // 40 / 40 = 1, halfway along the top edge.
  const auto uvAt = [&](Vec2 point) {
    const Vec2 d = point - corners[0];
    const double s = (d.x * up.y - d.y * up.x) / determinant, t = (across.x * d.y - across.y * d.x) / determinant;
    return uv[0] + uvAcross * s + uvUp * t;
  };
  // The pieces do not overlap, so a translucent quad is not blended twice anywhere. A 10 by 10
  // quad with a 2 by 2 hole in its middle gives two pieces of 10 by 4 and two of 4 by 2: 96 of its
  // 100 units.
  const Rect pieces[] = {
      {bounds.min, {bounds.max.x, hole.min.y}},                // below
      {{bounds.min.x, hole.max.y}, bounds.max},                // above
      {{bounds.min.x, hole.min.y}, {hole.min.x, hole.max.y}},  // left
      {{hole.max.x, hole.min.y}, {bounds.max.x, hole.max.y}},  // right
  };
  for (const Rect& piece : pieces) {
    // Where the hole reaches an edge of the quad, the piece on that side has no extent.
    if (piece.empty()) continue;
    const std::array<Vec2, 4> at{piece.min, Vec2{piece.max.x, piece.min.y}, piece.max, Vec2{piece.min.x, piece.max.y}};
    writeQuad(texture, at, {uvAt(at[0]), uvAt(at[1]), uvAt(at[2]), uvAt(at[3])}, color, blend);
  }
  return true;
}

}  // namespace engine::render
