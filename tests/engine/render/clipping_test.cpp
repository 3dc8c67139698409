#include <gtest/gtest.h>

#include "headless_window.h"

namespace engine::render {
namespace {

class Clipping : public HeadlessWindow {
 protected:
  // The whole view, in one flat colour.
  static void cover(DrawList& list, Color color) {
    list.quad(nullptr, {Vec2{-700, -400}, Vec2{700, -400}, Vec2{700, 400}, Vec2{-700, 400}}, {}, color);
  }

  // Which of red, green and blue each pixel of the frame holds: 'r', 'g', 'b', or '.' for black.
  std::vector<char> drawn(const DrawList& list) {
    EXPECT_TRUE(renderer().beginFrame(kBlack));
    renderer().draw(list);
    const std::vector<std::uint32_t> pixels = renderer().readPixels({0, 0, kWidth, kHeight});
    renderer().present();
    std::vector<char> kinds;
    for (const std::uint32_t p : pixels)
      kinds.push_back(red(p) > 128 ? 'r' : green(p) > 128 ? 'g' : blue(p) > 128 ? 'b' : '.');
    return kinds;
  }
  static char at(const std::vector<char>& kinds, int x, int y) {
    return kinds[static_cast<std::size_t>(y * kWidth + x)];
  }

  // The pixels of a view area at 1280 × 720, where a unit is a pixel: x from -640, y from 360 down.
  static bool inside(const Rect& area, int x, int y) {
    const double cx = x + 0.5 - kWidth / 2.0, cy = kHeight / 2.0 - (y + 0.5);
    return area.contains({cx, cy});
  }
};

TEST_F(Clipping, NothingIsDrawnOutsideAClip) {
  const Rect clip{{-100, -50}, {300, 150}};
  DrawList list;
  list.pushClip(clip);
  cover(list, kRed);
  list.popClip();
  const std::vector<char> kinds = drawn(list);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(at(kinds, x, y), inside(clip, x, y) ? 'r' : '.') << x << "," << y;
}

TEST_F(Clipping, NestedClipsCutToWhatBothLetThroughAndPoppingRestoresTheOuter) {
  const Rect outer{{-400, -200}, {0, 200}}, inner{{-100, 0}, {300, 300}};
  DrawList list;
  list.pushClip(outer);
  cover(list, kRed);
  list.pushClip(inner);
  cover(list, kGreen);
  list.popClip();
  // Back inside the outer clip alone, on the bottom half of it.
  list.quad(nullptr, {Vec2{-700, -400}, Vec2{700, -400}, Vec2{700, -100}, Vec2{-700, -100}}, {}, Color{0, 0, 1, 1});
  list.popClip();
  const Rect both = outer.intersected(inner), below{{-700, -400}, {700, -100}};
  const std::vector<char> kinds = drawn(list);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const char expected = !inside(outer, x, y) ? '.' : inside(below, x, y) ? 'b' : inside(both, x, y) ? 'g' : 'r';
      ASSERT_EQ(at(kinds, x, y), expected) << x << "," << y;
    }
}

TEST_F(Clipping, AClipOfNoAreaLetsNothingThroughAndLaterRunsAreWhole) {
  DrawList list;
  list.pushClip({{-100, -100}, {100, 100}});
  list.pushClip({{200, 200}, {300, 300}});  // apart from the outer: nothing of either
  cover(list, kRed);
  list.popClip();
  list.popClip();
  list.quad(nullptr, {Vec2{600, 300}, Vec2{640, 300}, Vec2{640, 360}, Vec2{600, 360}}, {}, kGreen);
  const std::vector<char> kinds = drawn(list);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'r'), 0);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 'g'), 40 * 60);
}

}  // namespace
}  // namespace engine::render
