#include "engine/render/sprite_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::render {
namespace {

double clampedAmount(double amount) { return std::isnan(amount) ? 0 : std::clamp(amount, 0.0, 1.0); }

// Maps fractions of the box (0..1, y up) to vertices: the position through the placement, the page
// coordinate mirrored where the sprite is flipped.
class BoxPainter {
 public:
  BoxPainter(const SpriteFrame& frame, const Affine& placement, const Rect& box, const SpriteStyle& style)
      : frame_(frame), placement_(placement), box_(box), style_(style) {}

  Vec2 position(Vec2 fraction) const { return placement_ * (box_.min + fraction * box_.size()); }
  // The page's v grows downwards, the box's y upwards.
  Vec2 pageAt(Vec2 fraction) const {
    const double fx = style_.flip.x ? 1 - fraction.x : fraction.x;
    const double fy = style_.flip.y ? 1 - fraction.y : fraction.y;
    const Rect& uv = frame_.uv;
    return {uv.min.x + fx * uv.size().x, uv.max.y - fy * uv.size().y};
  }
  Vertex vertex(Vec2 fraction) const { return vertex(position(fraction), pageAt(fraction)); }
  Vertex vertex(Vec2 at, Vec2 page) const {
    return {static_cast<float>(at.x), static_cast<float>(at.y), style_.tint, static_cast<float>(page.x),
            static_cast<float>(page.y)};
  }

  // The box part between two corners, given as fractions.
  void quad(DrawList& list, Vec2 from, Vec2 to) const {
    const std::array<Vec2, 4> corners{from, Vec2{to.x, from.y}, to, Vec2{from.x, to.y}};
    std::array<Vec2, 4> at, page;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      at[i] = position(corners[i]);
      page[i] = pageAt(corners[i]);
    }
    list.quad(frame_.page, at, page, style_.tint, style_.blend);
  }
  void triangles(DrawList& list, const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices) const {
    list.triangles(frame_.page, vertices, indices, style_.blend);
  }

 private:
  const SpriteFrame& frame_;
  const Affine& placement_;
  const Rect& box_;
  const SpriteStyle& style_;
};

// One axis of a nine-slice: where its four grid lines lie in the box and on the page.
struct SliceAxis {
  std::array<double, 4> at, page;
};

// `startInset` and `endInset` are the picture's borders in units at its natural size, measured from the
// low and the high end of the axis; the page runs from `pageStart` at the low end to `pageEnd`.
SliceAxis sliceAxis(double low, double high, double natural, double startInset, double endInset, double pageStart,
                    double pageEnd, bool flipped) {
  const double size = high - low, borders = startInset + endInset;
  const double shrink = borders > size && borders > 0 ? std::max(size, 0.0) / borders : 1;
  const double perUnit = natural > 0 ? (pageEnd - pageStart) / natural : 0;
  const std::array<double, 4> page{pageStart, pageStart + startInset * perUnit, pageEnd - endInset * perUnit, pageEnd};
  if (!flipped) return {{low, low + startInset * shrink, high - endInset * shrink, high}, page};
  // Mirrored: the end border now lies at the low end.
  return {{low, low + endInset * shrink, high - startInset * shrink, high}, {page[3], page[2], page[1], page[0]}};
}

// Where a ray from the centre of the square [-1, 1]², `turn` of a full turn clockwise from the top, leaves it.
Vec2 squareEdgeAt(double turn) {
  const double angle = turn * 2 * std::numbers::pi;
  const Vec2 direction{std::sin(angle), std::cos(angle)};
  return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

void drawSprite(DrawList& list, const SpriteFrame& frame, const Affine& placement, const Rect& box,
                const SpriteStyle& style) {
  BoxPainter(frame, placement, box, style).quad(list, {0, 0}, {1, 1});
}

void drawSlicedSprite(DrawList& list, const SpriteFrame& frame, const Affine& placement, const Rect& box,
                      const SpriteStyle& style) {
  if (!frame.slice.any()) return drawSprite(list, frame, placement, box, style);
  const Insets& inset = frame.slice;
  const Rect& uv = frame.uv;
  const SliceAxis x =
      sliceAxis(box.min.x, box.max.x, frame.box.size().x, inset.left, inset.right, uv.min.x, uv.max.x, style.flip.x);
  const SliceAxis y =
      sliceAxis(box.min.y, box.max.y, frame.box.size().y, inset.bottom, inset.top, uv.max.y, uv.min.y, style.flip.y);
  const BoxPainter painter(frame, placement, box, style);
  std::vector<Vertex> vertices;
  for (std::size_t row = 0; row < 4; ++row)
    for (std::size_t column = 0; column < 4; ++column)
      vertices.push_back(painter.vertex(placement * Vec2{x.at[column], y.at[row]}, {x.page[column], y.page[row]}));
  std::vector<std::uint32_t> indices;
  for (std::uint32_t row = 0; row < 3; ++row)
    for (std::uint32_t column = 0; column < 3; ++column) {
      const std::uint32_t corner = row * 4 + column;
      for (const std::uint32_t i : {corner, corner + 1, corner + 5, corner, corner + 5, corner + 4})
        indices.push_back(i);
    }
  painter.triangles(list, vertices, indices);
}

void drawLinearFill(DrawList& list, const SpriteFrame& frame, const Affine& placement, const Rect& box,
                    FillOrigin origin, double amount, const SpriteStyle& style) {
  const double share = clampedAmount(amount);
  if (share <= 0) return;
  Vec2 from{0, 0}, to{1, 1};
  switch (origin) {
    case FillOrigin::Left:
      to.x = share;
      break;
    case FillOrigin::Right:
      from.x = 1 - share;
      break;
    case FillOrigin::Bottom:
      to.y = share;
      break;
    case FillOrigin::Top:
      from.y = 1 - share;
      break;
  }
  BoxPainter(frame, placement, box, style).quad(list, from, to);
}

void drawRadialFill(DrawList& list, const SpriteFrame& frame, const Affine& placement, const Rect& box, double amount,
                    const SpriteStyle& style) {
  const double share = clampedAmount(amount);
  if (share <= 0) return;
  // The box is a square to the fan, so that a quarter turn covers a quarter of any box: the fan's edge goes
  // from the top, through each corner the sweep passes, to where the sweep ends.
  constexpr double kCornerTurns[] = {0.125, 0.375, 0.625, 0.875};
  std::vector<Vec2> rim{squareEdgeAt(0)};
  for (const double corner : kCornerTurns)
    if (corner < share) rim.push_back(squareEdgeAt(corner));
  rim.push_back(squareEdgeAt(share));

  const BoxPainter painter(frame, placement, box, style);
  const auto fraction = [](Vec2 square) { return (square + Vec2{1, 1}) / 2.0; };
  std::vector<Vertex> vertices{painter.vertex(Vec2{0.5, 0.5})};
  std::vector<std::uint32_t> indices;
  for (std::size_t i = 0; i < rim.size(); ++i) {
    vertices.push_back(painter.vertex(fraction(rim[i])));
    if (i > 0)
      for (const std::size_t corner : {std::size_t{0}, i, i + 1}) indices.push_back(static_cast<std::uint32_t>(corner));
  }
  painter.triangles(list, vertices, indices);
}

}  // namespace engine::render
