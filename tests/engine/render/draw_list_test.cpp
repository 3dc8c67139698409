// What a draw list leaves out under an area that something opaque drawn later covers.
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/memory_texture.h"
#include "support/software_canvas.h"

namespace engine::render {
namespace {

using Corners = std::array<Vec2, 4>;

// An upright box as a quad, from its bottom left counter-clockwise, its page's top left at its top left.
Corners box(const Rect& r) { return {r.min, Vec2{r.max.x, r.min.y}, r.max, Vec2{r.min.x, r.max.y}}; }
const Corners kUv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};

double triangleArea(const Vertex& a, const Vertex& b, const Vertex& c) {
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// Every written triangle of the list, with its three vertices.
std::vector<std::array<Vertex, 3>> trianglesOf(const DrawList& list) {
  std::vector<std::array<Vertex, 3>> found;
  for (const DrawRun& run : list.runs())
    for (std::uint32_t i = run.firstIndex; i + 3 <= run.firstIndex + run.indexCount; i += 3)
      found.push_back({list.vertices()[list.indices()[i]], list.vertices()[list.indices()[i + 1]],
                       list.vertices()[list.indices()[i + 2]]});
  return found;
}

double writtenArea(const DrawList& list) {
  double area = 0;
  for (const auto& [a, b, c] : trianglesOf(list)) area += triangleArea(a, b, c);
  return area;
}

TEST(HiddenArea, AQuadIsCutAroundItIntoPiecesThatShowThePictureWhereTheWholeDid) {
  support::MemoryTexture page{4, 4};
  const Rect hidden{{-100, -50}, {100, 50}};
  struct Case {
    std::string what;
    Corners corners;
    double shownArea;  // what is left of the quad to fill
    bool pageNoted;    // left out whole: its page is still one the frame uses
  };
  const Case cases[] = {
      {"over the whole area", box({{-200, -100}, {200, 100}}), 400 * 200 - 200 * 100, false},
      {"over one side of it", box({{50, -100}, {300, 100}}), 250 * 200 - 50 * 100, false},
      {"over one corner", box({{50, 20}, {150, 120}}), 100 * 100 - 50 * 30, false},
      {"beside it", box({{100, -50}, {200, 50}}), 100 * 100, false},
      {"wholly in it", box({{-90, -40}, {90, 40}}), 0, true},
      {"just as large", box(hidden), 0, true},
      // Mirrored (a flipped sprite): its corners go round the other way.
      {"mirrored", {Vec2{200, -100}, Vec2{-200, -100}, Vec2{-200, 100}, Vec2{200, 100}}, 400 * 200 - 200 * 100, false},
      // A quarter turn: its first side goes up.
      {"turned a quarter",
       {Vec2{200, -100}, Vec2{200, 100}, Vec2{-200, 100}, Vec2{-200, -100}},
       400 * 200 - 200 * 100,
       false},
      // Turned a little, it is no upright box: written whole.
      {"turned a little",
       {Vec2{-200, -110}, Vec2{200, -90}, Vec2{199, 110}, Vec2{-201, 90}},
       400.0 * 200 + 2 * 10,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    list.hideUnder(hidden);
    list.quad(&page, c.corners, kUv, kWhite);
    EXPECT_NEAR(writtenArea(list), c.shownArea, 1e-6);
    EXPECT_EQ(list.hiddenPages(), c.pageNoted ? std::vector<const Texture*>{&page} : std::vector<const Texture*>{});
    if (c.what == "turned a little") continue;  // written as it came
    // Each piece maps the page on as the whole quad did: the page's point under any corner is the whole's there.
    const Vec2 origin = c.corners[0], across = c.corners[1] - c.corners[0], up = c.corners[3] - c.corners[0];
    const double determinant = across.x * up.y - across.y * up.x;
    for (const auto& triangle : trianglesOf(list))
      for (const Vertex& v : triangle) {
        const Vec2 d = Vec2{v.x, v.y} - origin;
        const double s = (d.x * up.y - d.y * up.x) / determinant, t = (across.x * d.y - across.y * d.x) / determinant;
        EXPECT_NEAR(v.u, s, 1e-6);
        EXPECT_NEAR(v.v, 1 - t, 1e-6);
      }
    // Nothing written reaches into the area.
    for (const auto& [a, b, cc] : trianglesOf(list)) {
      const Vec2 centre{(a.x + b.x + cc.x) / 3, (a.y + b.y + cc.y) / 3};
      EXPECT_FALSE(centre.x > hidden.min.x && centre.x < hidden.max.x && centre.y > hidden.min.y &&
                   centre.y < hidden.max.y);
    }
  }
}

TEST(HiddenArea, TrianglesGoOnlyWhenWhollyInsideAndNothingIsLeftOutOnceItIsLifted) {
  support::MemoryTexture page{4, 4};
  const auto vertex = [](double x, double y) { return Vertex{static_cast<float>(x), static_cast<float>(y)}; };
  // A fan of two: the first inside the area, the second reaching out of it.
  const std::vector<Vertex> fan{vertex(0, 0), vertex(40, 0), vertex(40, 40), vertex(-300, 40)};
  const std::vector<std::uint32_t> indices{0, 1, 2, 0, 2, 3};
  DrawList list;
  list.hideUnder(Rect{{-100, -50}, {100, 50}});
  list.triangles(&page, fan, indices);
  EXPECT_DOUBLE_EQ(writtenArea(list), triangleArea(fan[0], fan[2], fan[3]));
  EXPECT_EQ(list.hiddenPages(), std::vector<const Texture*>{&page});

  list.hideUnder(std::nullopt);
  list.triangles(&page, fan, indices);
  list.quad(&page, box({{-10, -10}, {10, 10}}), kUv, kWhite);
  EXPECT_DOUBLE_EQ(writtenArea(list),
                   2 * triangleArea(fan[0], fan[2], fan[3]) + triangleArea(fan[0], fan[1], fan[2]) + 20 * 20);
  list.clear();
  EXPECT_TRUE(list.hiddenPages().empty());
}

TEST(ClippedQuads, AQuadWhollyOutsideItsClipIsLeftOutAndItsPageStillCounts) {
  support::MemoryTexture inside{4, 4}, outside{4, 4};
  DrawList list;
  list.pushClip(Rect{{-100, -50}, {100, 50}});
  list.quad(&outside, box({{-10, 60}, {10, 80}}), kUv, kWhite);    // a row scrolled above the list
  list.quad(&inside, box({{-110, -10}, {-90, 10}}), kUv, kWhite);  // one reaching in over the edge
  list.quad(&outside, box({{100, -10}, {120, 10}}), kUv, kWhite);  // touching the edge only
  EXPECT_DOUBLE_EQ(writtenArea(list), 20 * 20) << "the renderer's clip cuts what reaches in";
  EXPECT_EQ(list.hiddenPages(), std::vector<const Texture*>{&outside});
  list.popClip();
  list.quad(&outside, box({{-10, 60}, {10, 80}}), kUv, kWhite);
  EXPECT_DOUBLE_EQ(writtenArea(list), 2 * 20 * 20) << "without a clip every quad is written";
}

// A page of one colour, opaque.
void fill(support::MemoryTexture& page, std::uint32_t rgba) {
  const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(page.width() * page.height()), rgba);
  page.update({0, 0, page.width(), page.height()}, pixels.data());
}

TEST(JoinedRuns, RowsAlikeShareTheirRunsAndThePictureIsAsDrawnInTheOrderWritten) {
  support::MemoryTexture red{4, 4}, blue{4, 4};
  fill(red, 0xff0000ffu);
  fill(blue, 0xffff0000u);
  const Color half{1, 1, 1, 0.5f};
  struct Write {
    const Texture* page;
    Rect at;
  };
  std::vector<Write> writes;
  for (const double top : {40.0, -10.0}) {  // two rows, each a background, an icon on it and a badge over the icon
    writes.push_back({&red, {{-100, top - 40}, {100, top}}});
    writes.push_back({&blue, {{-90, top - 35}, {-60, top - 5}}});
    writes.push_back({&red, {{-70, top - 20}, {-40, top - 10}}});
  }
  DrawList joined;
  support::SoftwareCanvas written{240, 120, 1, kBlack}, drawn{240, 120, 1, kBlack};
  for (const Write& write : writes) {
    joined.quad(write.page, box(write.at), kUv, half);
    DrawList alone;
    alone.quad(write.page, box(write.at), kUv, half);
    written.draw(alone);
  }
  drawn.draw(joined);
  // The second row's background, icon and badge join the first row's; the badge stays over the icon.
  ASSERT_EQ(joined.runs().size(), 3u);
  EXPECT_EQ(joined.runs()[0].texture, &red);
  EXPECT_EQ(joined.runs()[1].texture, &blue);
  EXPECT_EQ(joined.runs()[2].texture, &red);
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      const auto &a = drawn.at(x, y), &b = written.at(x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "differs at " << x << "," << y;
    }
}

TEST(JoinedRuns, NothingMovesPastWhatItOverlapsOrIntoAnotherClipOrBlend) {
  support::MemoryTexture a{4, 4}, b{4, 4};
  const Corners one = box({{0, 0}, {10, 10}}), beside = box({{20, 0}, {30, 10}}), over = box({{5, 5}, {15, 15}});
  DrawList list;
  list.quad(&a, one, kUv, kWhite);
  list.quad(&b, one, kUv, kWhite);
  list.quad(&a, over, kUv, kWhite);  // over b: after it
  list.quad(&a, beside, kUv, kWhite, Blend::Additive);
  list.pushClip(Rect{{-50, -50}, {50, 50}});
  list.quad(&a, beside, kUv, kWhite);
  list.popClip();
  std::vector<std::pair<const Texture*, std::uint32_t>> runs;
  for (const DrawRun& run : list.runs()) runs.emplace_back(run.texture, run.indexCount / 6);
  const std::vector<std::pair<const Texture*, std::uint32_t>> expected{{&a, 1}, {&b, 1}, {&a, 1}, {&a, 1}, {&a, 1}};
  EXPECT_EQ(runs, expected);
}

}  // namespace
}  // namespace engine::render
