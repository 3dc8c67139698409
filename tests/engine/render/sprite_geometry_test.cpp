#include "engine/render/sprite_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine::render {
namespace {

// A 64-unit sprite with its pivot in the centre, taking up a whole page, with 20-unit borders.
SpriteFrame slicedFrame() { return {nullptr, {{0, 0}, {1, 1}}, {{-32, -32}, {32, 32}}, {20, 20, 20, 20}}; }
SpriteFrame plainFrame() { return {nullptr, {{0.5, 0}, {1, 0.5}}, {{-32, -32}, {32, 32}}, {}}; }

struct Piece {
  Rect area;
  Rect uv;  // u and v from the bottom-left and top-right corners
};

// The quads that were written, as upright rectangles.
std::vector<Piece> pieces(const DrawList& list) {
  std::vector<Piece> result;
  const auto& v = list.vertices();
  for (std::size_t i = 0; i + 3 < v.size(); i += 4)
    result.push_back({{{v[i].x, v[i].y}, {v[i + 2].x, v[i + 2].y}}, {{v[i].u, v[i].v}, {v[i + 2].u, v[i + 2].v}}});
  return result;
}

// The area that the triangles cover, and whether each lies within `inside`.
double coveredArea(const DrawList& list, const Rect& inside) {
  double total = 0;
  const auto& v = list.vertices();
  const auto& idx = list.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    for (const Vertex* p : {&a, &b, &c}) EXPECT_TRUE(inside.contains({p->x, p->y})) << p->x << "," << p->y;
    total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return total;
}

void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-4);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-4);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-4);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-4);
}

TEST(NineSlice, KeepsItsCornersAndStretchesTheRest) {
  DrawList list;
  drawSprite(list, slicedFrame(), {}, {.size = {200, 100}});
  const auto drawn = pieces(list);
  ASSERT_EQ(drawn.size(), 9u);
  // Bottom-left corner: 20 units, the page's 20 of 64 from the left and the bottom (v grows downwards).
  expectRect(drawn[0].area, {{-100, -50}, {-80, -30}});
  expectRect(drawn[0].uv, {{0, 1}, {20.0 / 64, 44.0 / 64}});
  expectRect(drawn[4].area, {{-80, -30}, {80, 30}});  // the middle takes the rest
  expectRect(drawn[4].uv, {{20.0 / 64, 44.0 / 64}, {44.0 / 64, 20.0 / 64}});
  expectRect(drawn[8].area, {{80, 30}, {100, 50}});
  expectRect(drawn[8].uv, {{44.0 / 64, 20.0 / 64}, {1, 0}});
}

TEST(NineSlice, ShrinksItsCornersAlikeWhenSmallerThanItsBorders) {
  DrawList list;
  drawSprite(list, slicedFrame(), {}, {.size = {20, 64}});
  const auto drawn = pieces(list);
  ASSERT_EQ(drawn.size(), 6u);  // no middle column is left
  expectRect(drawn[0].area, {{-10, -32}, {0, -12}});
  expectRect(drawn[1].area, {{0, -32}, {10, -12}});
}

TEST(LinearFill, ShowsTheShareFromEitherEnd) {
  struct Case {
    Fill fill;
    bool reversed;
    double amount;
    Rect area;
    Rect uv;
  };
  // The plain frame's page area is u 0.5..1, v 0..0.5, drawn over 64 × 64 units around the pivot.
  const Case cases[] = {
      {Fill::Horizontal, false, 0.25, {{-32, -32}, {-16, 32}}, {{0.5, 0.5}, {0.625, 0}}},
      {Fill::Horizontal, true, 0.25, {{16, -32}, {32, 32}}, {{0.875, 0.5}, {1, 0}}},
      {Fill::Vertical, false, 0.5, {{-32, -32}, {32, 0}}, {{0.5, 0.5}, {1, 0.25}}},
      {Fill::Vertical, true, 0.5, {{-32, 0}, {32, 32}}, {{0.5, 0.25}, {1, 0}}},
      {Fill::Horizontal, false, 2, {{-32, -32}, {32, 32}}, {{0.5, 0.5}, {1, 0}}},  // more than all is all
  };
  for (const Case& c : cases) {
    DrawList list;
    drawSprite(list, plainFrame(), {}, {.fill = c.fill, .amount = c.amount, .reversed = c.reversed});
    const auto drawn = pieces(list);
    ASSERT_EQ(drawn.size(), 1u);
    expectRect(drawn[0].area, c.area);
    expectRect(drawn[0].uv, c.uv);
  }
  DrawList none;
  drawSprite(none, plainFrame(), {}, {.fill = Fill::Horizontal, .amount = 0});
  EXPECT_TRUE(none.vertices().empty());
}

TEST(LinearFill, CutsASlicedSpriteWithoutMovingItsCorners) {
  DrawList list;
  drawSprite(list, slicedFrame(), {}, {.size = {200, 40}, .fill = Fill::Horizontal, .amount = 0.05});
  const auto drawn = pieces(list);
  ASSERT_EQ(drawn.size(), 2u);  // 10 of the left column's 20 units, in the two rows that 40 units leave
  expectRect(drawn[0].area, {{-100, -20}, {-90, 0}});
  expectRect(drawn[0].uv, {{0, 1}, {10.0 / 64, 44.0 / 64}});
  expectRect(drawn[1].area, {{-100, 0}, {-90, 20}});
}

TEST(RadialFill, SweepsClockwiseFromTheTop) {
  const Rect whole{{-100, -50}, {100, 50}};
  struct Case {
    double amount;
    Rect within;
    double area;
  };
  const Case cases[] = {
      {0.25, {{0, 0}, {100, 50}}, 5000},    // the top-right quarter
      {0.5, {{0, -50}, {100, 50}}, 10000},  // the right half
      {1, whole, 20000},                    // all of it
  };
  for (const Case& c : cases) {
    DrawList list;
    drawSprite(list, plainFrame(), {}, {.size = {200, 100}, .fill = Fill::Radial, .amount = c.amount});
    EXPECT_NEAR(coveredArea(list, c.within), c.area, 1e-3) << c.amount;
  }
}

TEST(SpriteGeometry, LiesUnderItsAffineWithItsTint) {
  DrawList list;
  const Color tint{1, 0.5f, 0.25f, 0.5f};
  drawSprite(list, plainFrame(), Affine::of({100, 10}, 90, {2, 2}), {.tint = tint, .blend = Blend::Additive});
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 4u);
  // The bottom-left corner (-32, -32) turns a quarter and doubles.
  EXPECT_NEAR(v[0].x, 164, 1e-4);
  EXPECT_NEAR(v[0].y, -54, 1e-4);
  EXPECT_EQ(v[0].color, tint);
  EXPECT_EQ(list.runs()[0].blend, Blend::Additive);
}

// The page position shown at a point of the drawn sprite, read from the vertex there.
std::optional<Vec2> uvAtPoint(const DrawList& list, Vec2 point) {
  for (const Vertex& v : list.vertices())
    if (std::abs(v.x - point.x) < 1e-4 && std::abs(v.y - point.y) < 1e-4) return Vec2{v.u, v.v};
  return std::nullopt;
}

TEST(Flip, MirrorsThePictureInItsOwnArea) {
  struct Case {
    bool x, y;
    Vec2 bottomLeftShows;  // the page position at the drawn bottom-left corner (-32, -32)
  };
  // The plain frame spans u 0.5..1 and v 0..0.5, v down.
  for (const Case& c : {Case{false, false, {0.5, 0.5}}, Case{true, false, {1, 0.5}}, Case{false, true, {0.5, 0}},
                        Case{true, true, {1, 0}}}) {
    DrawList list;
    drawSprite(list, plainFrame(), {}, {.flipX = c.x, .flipY = c.y});
    const auto shown = uvAtPoint(list, {-32, -32});
    ASSERT_TRUE(shown) << c.x << c.y;
    EXPECT_NEAR(shown->x, c.bottomLeftShows.x, 1e-6) << c.x << c.y;
    EXPECT_NEAR(shown->y, c.bottomLeftShows.y, 1e-6) << c.x << c.y;
  }
}

TEST(Flip, KeepsASlicedSpritesCornersAndTheWayAFillGrows) {
  // Sliced and flipped: the left column is still 20 units and shows the right border of the page.
  DrawList sliced;
  drawSprite(sliced, slicedFrame(), {}, {.size = {200, 40}, .flipX = true});
  EXPECT_NEAR(uvAtPoint(sliced, {-100, -20})->x, 1, 1e-6);
  EXPECT_NEAR(uvAtPoint(sliced, {-80, -20})->x, 44.0 / 64, 1e-6);
  EXPECT_NEAR(coveredArea(sliced, {{-100, -20}, {100, 20}}), 200 * 40, 1e-3);

  // A fill from the left still grows from the left, showing the mirrored picture's left: the page's right.
  DrawList filled;
  drawSprite(filled, plainFrame(), {}, {.fill = Fill::Horizontal, .amount = 0.25, .flipX = true});
  EXPECT_NEAR(coveredArea(filled, {{-32, -32}, {-16, 32}}), 16 * 64, 1e-3);
  EXPECT_NEAR(uvAtPoint(filled, {-32, -32})->x, 1, 1e-6);
  EXPECT_NEAR(uvAtPoint(filled, {-16, -32})->x, 0.875, 1e-6);

  // A radial fill still sweeps clockwise from the top over the mirrored picture.
  DrawList swept;
  drawSprite(swept, plainFrame(), {}, {.fill = Fill::Radial, .amount = 0.25, .flipX = true});
  EXPECT_NEAR(coveredArea(swept, {{0, 0}, {32, 32}}), 32 * 32, 1e-3);
  EXPECT_NEAR(uvAtPoint(swept, {32, 32})->x, 0.5, 1e-6);
}

}  // namespace
}  // namespace engine::render
