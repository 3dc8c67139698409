#include "engine/render/sprite_geometry.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::render {
namespace {

// A piece of the sprite: where it lies in local space (y up) and on its page (v down).
struct Patch {
  Rect area;
  Rect uv;
};

double lerp(double from, double to, double share) { return from + (to - from) * share; }

// The page position of a local point, for a patch mapped without distortion.
Vec2 uvAt(const Patch& patch, Vec2 point) {
  const Vec2 share = (point - patch.area.min) / patch.area.size();
  return {lerp(patch.uv.min.x, patch.uv.max.x, share.x), lerp(patch.uv.max.y, patch.uv.min.y, share.y)};
}

// Borders that fit: where the sprite is narrower than both its borders, they shrink alike.
std::array<double, 2> fitted(double low, double high, double length) {
  const double both = low + high;
  if (both <= length || both <= 0) return {low, high};
  return {low * length / both, high * length / both};
}

std::vector<Patch> patches(const SpriteFrame& frame, const Rect& area) {
  if (!frame.slice.any()) return {{area, frame.uv}};
  const Insets& s = frame.slice;
  const Vec2 box = frame.box.size(), uvSize = frame.uv.size();
  const auto [left, right] = fitted(s.left, s.right, area.size().x);
  const auto [bottom, top] = fitted(s.bottom, s.top, area.size().y);
  const std::array<double, 4> xs{area.min.x, area.min.x + left, area.max.x - right, area.max.x};
  const std::array<double, 4> ys{area.min.y, area.min.y + bottom, area.max.y - top, area.max.y};
  const std::array<double, 4> us{frame.uv.min.x, frame.uv.min.x + s.left / box.x * uvSize.x,
                                 frame.uv.max.x - s.right / box.x * uvSize.x, frame.uv.max.x};
  const std::array<double, 4> vs{frame.uv.max.y, frame.uv.max.y - s.bottom / box.y * uvSize.y,
                                 frame.uv.min.y + s.top / box.y * uvSize.y, frame.uv.min.y};
  std::vector<Patch> result;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const Rect piece{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
      if (piece.empty()) continue;
      result.push_back({piece, {{us[column], vs[row + 1]}, {us[column + 1], vs[row]}}});
    }
  return result;
}

// The part of the area that a linear fill shows.
Rect linearShown(const Rect& area, const SpriteLook& look) {
  Rect shown = area;
  const Vec2 reach = area.size() * look.amount;
  if (look.fill == Fill::Horizontal) {
    if (look.reversed)
      shown.min.x = area.max.x - reach.x;
    else
      shown.max.x = area.min.x + reach.x;
  } else if (look.reversed) {
    shown.min.y = area.max.y - reach.y;
  } else {
    shown.max.y = area.min.y + reach.y;
  }
  return shown;
}

// The reflection of the area onto itself along each flipped axis; nothing moves when neither is flipped.
Affine mirrorIn(const Rect& area, const SpriteLook& look) {
  const Vec2 centre = area.centre();
  return {{look.flipX ? -1 : 1, 0},
          {0, look.flipY ? -1 : 1},
          {look.flipX ? 2 * centre.x : 0, look.flipY ? 2 * centre.y : 0}};
}

void emit(DrawList& list, const SpriteFrame& frame, const Affine& toView, const SpriteLook& look, const Patch& p) {
  const std::array<Vec2, 4> corners{p.area.min, Vec2{p.area.max.x, p.area.min.y}, p.area.max,
                                    Vec2{p.area.min.x, p.area.max.y}};
  std::array<Vec2, 4> mapped, uv;
  for (int i = 0; i < 4; ++i) {
    mapped[i] = toView * corners[i];
    uv[i] = uvAt(p, corners[i]);
  }
  list.quad(frame.page, mapped, uv, look.tint, look.blend);
}

// Where a ray from the centre, `angle` radians clockwise from straight up, leaves the area.
Vec2 rim(const Rect& area, double angle) {
  const Vec2 direction{std::sin(angle), std::cos(angle)}, half = area.size() / 2.0;
  const double reachX = std::abs(direction.x) > 1e-12 ? half.x / std::abs(direction.x) : INFINITY;
  const double reachY = std::abs(direction.y) > 1e-12 ? half.y / std::abs(direction.y) : INFINITY;
  return area.centre() + direction * std::min(reachX, reachY);
}

void emitRadial(DrawList& list, const SpriteFrame& frame, const Affine& toView, const SpriteLook& look,
                const Rect& area) {
  // The sweep stays clockwise on screen; only the picture under it is mirrored.
  const Affine mirror = mirrorIn(area, look);
  constexpr double kTurn = 2 * std::numbers::pi;
  const Patch whole{area, frame.uv};
  const double end = look.amount * kTurn;
  const double corner = std::atan2(area.size().x, area.size().y);  // top right, clockwise from up
  std::vector<double> angles{0};
  for (double a : {corner, kTurn / 2 - corner, kTurn / 2 + corner, kTurn - corner})
    if (a < end) angles.push_back(a);
  angles.push_back(end);

  std::vector<Vertex> vertices;
  const auto add = [&](Vec2 point) {
    const Vec2 at = toView * point, uv = uvAt(whole, mirror * point);
    vertices.push_back({static_cast<float>(at.x), static_cast<float>(at.y), look.tint, static_cast<float>(uv.x),
                        static_cast<float>(uv.y)});
  };
  add(area.centre());
  for (double a : angles) add(rim(area, a));
  std::vector<std::uint32_t> indices;
  for (std::uint32_t i = 1; i + 1 < vertices.size(); ++i) indices.insert(indices.end(), {0, i, i + 1});
  list.triangles(frame.page, vertices, indices, look.blend);
}

}  // namespace

Rect spriteArea(const SpriteFrame& frame, Vec2 size) {
  const Vec2 natural = frame.box.size();
  if (size.x <= 0 || size.y <= 0 || natural.x <= 0 || natural.y <= 0) return frame.box;
  const Vec2 stretch = size / natural;
  return {frame.box.min * stretch, frame.box.max * stretch};
}

void drawSprite(DrawList& list, const SpriteFrame& frame, const Affine& toView, const SpriteLook& look) {
  const Rect area = spriteArea(frame, look.size);
  const double amount = std::isnan(look.amount) ? 0 : std::clamp(look.amount, 0.0, 1.0);
  if (area.empty() || (look.fill != Fill::None && amount <= 0)) return;
  SpriteLook clamped = look;
  clamped.amount = amount;
  if (look.fill == Fill::Radial) {
    emitRadial(list, frame, toView, clamped, area);
    return;
  }
  // Pieces are laid out unflipped, then mirrored into place; what the fill shows is mirrored to meet them.
  const Affine mirror = mirrorIn(area, look);
  const Rect shown = mirror * (look.fill == Fill::None ? area : linearShown(area, clamped));
  for (const Patch& patch : patches(frame, area)) {
    const Rect cut = patch.area.intersected(shown);
    if (cut.empty()) continue;
    emit(list, frame, toView * mirror, clamped,
         {cut, {uvAt(patch, {cut.min.x, cut.max.y}), uvAt(patch, {cut.max.x, cut.min.y})}});
  }
}

}  // namespace engine::render
