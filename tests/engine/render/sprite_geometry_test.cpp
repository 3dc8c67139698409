#include "engine/render/sprite_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::render {
namespace {

// A 100 × 60 sprite on the page area u 0.2..0.6, v 0.1..0.4, with borders of every width.
SpriteFrame slicedFrame() {
  SpriteFrame frame;
  frame.uv = {{0.2, 0.1}, {0.6, 0.4}};
  frame.box = Rect::around({0, 0}, {100, 60});
  frame.slice = {.left = 20, .top = 10, .right = 30, .bottom = 15};
  return frame;
}

std::set<double> distinctXs(const DrawList& list) {
  std::set<double> xs;
  for (const Vertex& v : list.vertices()) xs.insert(v.x);
  return xs;
}
std::set<double> distinctYs(const DrawList& list) {
  std::set<double> ys;
  for (const Vertex& v : list.vertices()) ys.insert(v.y);
  return ys;
}
std::set<double> distinctUs(const DrawList& list) {
  std::set<double> us;
  for (const Vertex& v : list.vertices()) us.insert(std::round(v.u * 1e6) / 1e6);
  return us;
}

// The area that the list's triangles cover, and whether all of it lies in `within`.
double coveredArea(const DrawList& list) {
  double area = 0;
  const auto& v = list.vertices();
  const auto& i = list.indices();
  for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
    const Vertex &a = v[i[t]], &b = v[i[t + 1]], &c = v[i[t + 2]];
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}
bool allWithin(const DrawList& list, const Rect& within) {
  return std::all_of(list.vertices().begin(), list.vertices().end(), [&](const Vertex& v) {
    return v.x >= within.min.x - 1e-4 && v.x <= within.max.x + 1e-4 && v.y >= within.min.y - 1e-4 &&
           v.y <= within.max.y + 1e-4;
  });
}

TEST(NineSlice, CornersKeepTheirSizeAndTheMiddleStretches) {
  DrawList list;
  const Rect box{{-200, -100}, {200, 100}};
  drawSlicedSprite(list, slicedFrame(), Affine{}, box);
  EXPECT_EQ(distinctXs(list), (std::set<double>{-200, -180, 170, 200}));
  EXPECT_EQ(distinctYs(list), (std::set<double>{-100, -85, 90, 100}));
  // The page is cut at the same borders: 20 of 100 units is a fifth of its 0.4 width.
  EXPECT_EQ(distinctUs(list), (std::set<double>{0.2, 0.28, 0.48, 0.6}));
  EXPECT_NEAR(coveredArea(list), 400 * 200, 1e-6);
}

TEST(NineSlice, ABoxTooSmallForTheCornersShrinksThemAlike) {
  DrawList list;
  drawSlicedSprite(list, slicedFrame(), Affine{}, {{0, 0}, {25, 100}});
  // Borders of 20 and 30 in a width of 25: both at half their size.
  EXPECT_EQ(distinctXs(list), (std::set<double>{0, 10, 25}));
  EXPECT_EQ(distinctYs(list), (std::set<double>{0, 15, 90, 100}));
}

TEST(NineSlice, FlippedItMirrorsTheBordersToo) {
  DrawList list;
  drawSlicedSprite(list, slicedFrame(), Affine{}, {{-200, -100}, {200, 100}}, {.flip = {.x = true}});
  // The right border, 30 wide, is now on the left, showing the right of the picture.
  EXPECT_EQ(distinctXs(list), (std::set<double>{-200, -170, 180, 200}));
  const Vertex& bottomLeft = list.vertices().front();
  EXPECT_EQ(bottomLeft.x, -200);
  EXPECT_NEAR(bottomLeft.u, 0.6, 1e-6);
  EXPECT_NEAR(bottomLeft.v, 0.4, 1e-6);
}

TEST(NineSlice, MappedByThePlacement) {
  DrawList list;
  drawSlicedSprite(list, slicedFrame(), Affine::of({1000, 0}, 0, {2, 1}), {{-200, -100}, {200, 100}});
  EXPECT_EQ(distinctXs(list), (std::set<double>{600, 640, 1340, 1400}));
}

TEST(PlainSprite, FlipsMirrorThePictureInItsBox) {
  const SpriteFrame frame = slicedFrame();
  struct Case {
    Flip flip;
    float u, v;  // at the box's bottom-left corner
  };
  for (const Case& c : {Case{{}, 0.2f, 0.4f}, Case{{true, false}, 0.6f, 0.4f}, Case{{false, true}, 0.2f, 0.1f},
                        Case{{true, true}, 0.6f, 0.1f}}) {
    DrawList list;
    drawSprite(list, frame, Affine{}, frame.box, {.flip = c.flip});
    ASSERT_EQ(list.vertices().size(), 4u);
    const Vertex& bottomLeft = list.vertices()[0];
    EXPECT_EQ(bottomLeft.x, -50);
    EXPECT_EQ(bottomLeft.y, -30);
    EXPECT_FLOAT_EQ(bottomLeft.u, c.u);
    EXPECT_FLOAT_EQ(bottomLeft.v, c.v);
  }
}

TEST(LinearFill, ShowsThePartFromItsOrigin) {
  const SpriteFrame frame = slicedFrame();
  const Rect box{{0, 0}, {200, 100}};
  struct Case {
    FillOrigin origin;
    double amount;
    Rect covered;
    float uLeft;  // the page's u at the covered part's left edge
  };
  const Case cases[] = {
      {FillOrigin::Left, 0.3, {{0, 0}, {60, 100}}, 0.2f},
      {FillOrigin::Right, 0.3, {{140, 0}, {200, 100}}, 0.48f},
      {FillOrigin::Bottom, 0.25, {{0, 0}, {200, 25}}, 0.2f},
      {FillOrigin::Top, 0.25, {{0, 75}, {200, 100}}, 0.2f},
      {FillOrigin::Left, 7, box, 0.2f},  // amounts beyond 1 are all of it
  };
  for (const Case& c : cases) {
    DrawList list;
    drawLinearFill(list, frame, Affine{}, box, c.origin, c.amount);
    EXPECT_NEAR(coveredArea(list), c.covered.size().x * c.covered.size().y, 1e-3);
    EXPECT_TRUE(allWithin(list, c.covered));
    EXPECT_NEAR(list.vertices()[0].u, c.uLeft, 1e-6);
  }
  for (const double nothing : {0.0, -1.0, std::nan("")}) {
    DrawList list;
    drawLinearFill(list, frame, Affine{}, box, FillOrigin::Left, nothing);
    EXPECT_TRUE(list.vertices().empty());
  }
}

TEST(RadialFill, SweepsClockwiseFromTheTopOverItsShareOfTheBox) {
  const SpriteFrame frame = slicedFrame();
  const Rect box{{-100, -50}, {100, 50}};  // not square: a quarter turn still covers a quarter
  struct Case {
    double amount;
    double share;  // of the box's area
    Rect within;
  };
  const Case cases[] = {
      {0.25, 0.25, {{0, 0}, {100, 50}}},    // the top-right quarter
      {0.5, 0.5, {{0, -50}, {100, 50}}},    // the right half
      {0.125, 0.125, {{0, 0}, {100, 50}}},  // to the top-right corner
      {0.75, 0.75, box},
      {1, 1, box},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    DrawList list;
    drawRadialFill(list, frame, Affine{}, box, c.amount);
    EXPECT_NEAR(coveredArea(list), c.share * 200 * 100, 1e-2);
    EXPECT_TRUE(allWithin(list, c.within));
  }
  DrawList none;
  drawRadialFill(none, frame, Affine{}, box, 0);
  EXPECT_TRUE(none.vertices().empty());
}

TEST(RadialFill, ThePictureStaysWhereAPlainSpriteShowsIt) {
  const SpriteFrame frame = slicedFrame();
  DrawList list;
  drawRadialFill(list, frame, Affine{}, frame.box, 0.3);
  for (const Vertex& v : list.vertices()) {
    // u and v follow the position as on the whole sprite: u 0.2..0.6 left to right, v 0.4..0.1 bottom to top.
    EXPECT_NEAR(v.u, 0.2 + (v.x + 50) / 100 * 0.4, 1e-6);
    EXPECT_NEAR(v.v, 0.4 - (v.y + 30) / 60 * 0.3, 1e-6);
  }
}

}  // namespace
}  // namespace engine::render
