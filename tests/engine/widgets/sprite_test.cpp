/*
 * Checks what sprites draw by painting a world into a draw list and measuring its vertices, so no
 * rendered picture is compared. The fixture lends its world an atlas of two flat-coloured sprites;
 * a test names a sprite, changes its fields, paints, and reads back boxes, edges, texture
 * coordinates or areas. Errors for unknown names are checked both when the name is set and when it
 * is first painted. The test of opaque sprites builds a separate world for each case and measures
 * how much of a backdrop is left out.
 */
#include "engine/widgets/sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "test_atlas.h"
#include "widget_fixture.h"

namespace engine::widgets {
namespace {

class Sprites : public Widgets {
 protected:
  Sprites() {
    // The coin's box is 64 × 64 with its origin 10 units above the bottom edge, so its pivot is
    // not simply the middle. The frame has borders of 16 on all four sides, and the sliced numbers
    // in the tests rest on them.
    atlas.add("ui/coin", 0xff00ffff, {{-32, -10}, {32, 54}});
    atlas.add("ui/frame", 0xffffffff, Rect::around({0, 0}, {64, 64}), {16, 16, 16, 16});
    spriteSettingsOf(world).sprites = &atlas;
  }
  Sprite& sprite(const std::string& name, Vec2 size) {
    Sprite& shown = ui.addChild(name).add<Sprite>();
    shown.setSpriteName(name);
    shown.size = size;
    return shown;
  }
  // The box around what was drawn, in view units.
  Rect drawnBox() {
    render::DrawList list;
    paintWorld(world, list);
    // Starts inside out so that the first vertex replaces both corners. If nothing is drawn it
    // stays that way, with min far beyond max.
    Rect box{{1e9, 1e9}, {-1e9, -1e9}};
    for (const render::Vertex& v : list.vertices()) box = box.united(Rect{{v.x, v.y}, {v.x, v.y}});
    return box;
  }

  TestAtlas atlas;
  Object& ui = panel("ui", 0);
};

TEST_F(Sprites, AnUnknownNameIsAnErrorThatNamesIt) {
  Sprite& shown = ui.addChild("icon").add<Sprite>();
  try {
    shown.setSpriteName("ui/missing_icon");
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("ui/missing_icon"), std::string::npos);
  }
  // Named before the atlases were known: the first drawing finds out.
  spriteSettingsOf(world).sprites = nullptr;
  // With no atlas set the unknown name is accepted here. The lookup is made when painting finds
  // the atlas back in place, and the error comes out of drawnBox().
  shown.setSpriteName("ui/later_missing");
  spriteSettingsOf(world).sprites = &atlas;
  EXPECT_THROW(drawnBox(), std::invalid_argument);
}

TEST_F(Sprites, NaturalSizeTakesTheSpritesBoxAndPivot) {
  Sprite& coin = sprite("ui/coin", {10, 10});
  coin.object().setPosition({100, 0});
  // Replaces the 10 × 10 size by that of the sprite's box and puts the pivot at the box's origin:
  // 32 of 64 across and 10 of 64 up. The object's position then falls on that origin, so at x =
  // 100 the picture spans 68 to 132.
  coin.makePixelPerfect();
  EXPECT_EQ(coin.size, Vec2(64, 64));
  EXPECT_EQ(coin.pivot, Vec2(0.5, 10.0 / 64));
  world.frame(0.025);
  const Rect drawn = drawnBox();
  EXPECT_EQ(drawn.min, Vec2(100 - 32, -10));
  EXPECT_EQ(drawn.max, Vec2(100 + 32, 54));
}

struct FillCase {
  SpriteKind kind;
  FillOrigin origin;
  double amount;
  Rect expected;  // of a 200 × 100 box centred on the origin
};

TEST_F(Sprites, FillsShowTheirAmountAndSlicesKeepTheirCorners) {
  using K = SpriteKind;
  using O = FillOrigin;
  // The y axis points up. A quarter of 200 from the left ends at x = -50, and the top half of 100
  // starts at y = 0. The sliced case stays last because the check after the loop paints the sprite
  // as the loop left it.
  const std::vector<FillCase> cases{
      {K::LinearFill, O::Left, 0.25, {{-100, -50}, {-50, 50}}},
      {K::LinearFill, O::Top, 0.5, {{-100, 0}, {100, 50}}},
      {K::RadialFill, O::Left, 0.25, {{0, 0}, {100, 50}}},  // clockwise from the top: the top right quarter
      {K::Sliced, O::Left, 1, {{-100, -50}, {100, 50}}},
  };
  Sprite& shown = sprite("ui/frame", {200, 100});
  for (const FillCase& fill : cases) {
    // One sprite serves all the cases, so each sets all three fields and nothing carries over from
    // the one before.
    shown.kind = fill.kind, shown.fillOrigin = fill.origin, shown.fillAmount = fill.amount;
    world.frame(0.025);
    const Rect drawn = drawnBox();
    EXPECT_NEAR(drawn.min.x, fill.expected.min.x, 1e-3) << int(fill.kind);
    EXPECT_NEAR(drawn.min.y, fill.expected.min.y, 1e-3) << int(fill.kind);
    EXPECT_NEAR(drawn.max.x, fill.expected.max.x, 1e-3) << int(fill.kind);
    EXPECT_NEAR(drawn.max.y, fill.expected.max.y, 1e-3) << int(fill.kind);
  }
  // The corners keep their 16 units.
  render::DrawList list;
  paintWorld(world, list);
  std::set<float> xs;
  for (const render::Vertex& v : list.vertices()) xs.insert(v.x);
  // The set folds vertices that share an x into the column edges: -100 + 16 = -84 and 100 - 16 =
  // 84. Stretched corners would move the inner two. These whole numbers are exact as floats, so
  // plain equality holds.
  EXPECT_EQ(xs, (std::set<float>{-100, -84, 84, 100}));
}

TEST_F(Sprites, AFlippedSpriteMirrorsItsPictureInTheSameBox) {
  Sprite& shown = sprite("ui/coin", {64, 64});
  world.frame(0.025);
  render::DrawList plain, flipped;
  paintWorld(world, plain);
  shown.flipX = true;
  // No frame runs between the two lists, so the flag has to take effect in painting itself.
  paintWorld(world, flipped);
  // The texture coordinate at each corner: the flipped picture has at x what the plain one has at -x.
  auto uAt = [](const render::DrawList& list) {
    std::map<std::pair<float, float>, float> u;
    for (const render::Vertex& v : list.vertices()) u[{v.x, v.y}] = v.u;
    return u;
  };
  const auto plainU = uAt(plain), flippedU = uAt(flipped);
  ASSERT_EQ(plainU.size(), 4u);
  // The lookup at -x needs a box centred on x = 0; at() throws if the mirrored corner does not
  // exist.
  for (const auto& [corner, u] : flippedU) EXPECT_FLOAT_EQ(u, plainU.at({-corner.first, corner.second}));
}

// A sprite marked opaque hides what is drawn before it under the middle of its box, and only drawn so that nothing
// shows through: the backdrop beneath then fills the view less that middle (a unit in from its edges).
TEST_F(Sprites, AnOpaqueSpriteLeavesOutWhatLiesUnderItsMiddle) {
  // Marks the backdrop's triangles in the draw list. A quarter is exact in binary, so the
  // comparison with == below finds them.
  constexpr float kBackdropRed = 0.25f;
  constexpr double kView = 1280.0 * 720.0;
  struct Case {
    std::string what;
    // Applied last, to an opaque sliced frame of 400 × 200 that lies in front of the backdrop.
    std::function<void(Object& screen, Sprite& frame)> change;
    double hidden;  // of the backdrop, in square units
  };
  // In the first case the borders take 2 × 16 from each dimension and the one-unit inset another
  // 2, which leaves 366 × 166 = 60756. A plain sprite has no borders to keep, so only the inset
  // comes off.
  const Case cases[] = {
      {"sliced: inside its borders", [](Object&, Sprite&) {}, (400 - 32 - 2) * (200 - 32 - 2)},
      {"plain: all of its box", [](Object&, Sprite& frame) { frame.kind = SpriteKind::Plain; }, 398 * 198},
      {"not marked", [](Object&, Sprite& frame) { frame.opaque = false; }, 0},
      {"half transparent", [](Object&, Sprite& frame) { frame.setAlpha(0.5f); }, 0},
      {"in a half-faded panel", [](Object& screen, Sprite&) { screen.get<Panel>()->alpha = 0.5f; }, 0},
      {"lighting what is below", [](Object&, Sprite& frame) { frame.blend = render::Blend::Additive; }, 0},
      {"a part of it filled", [](Object&, Sprite& frame) { frame.kind = SpriteKind::RadialFill; }, 0},
      {"turned", [](Object&, Sprite& frame) { frame.object().setRotation(30); }, 0},
      {"smaller than its borders",
       [](Object&, Sprite& frame) {
         // Two borders of 16 need 32 units, more than the 24 there are, so no middle is left to
         // hide anything.
         frame.size = {24, 200};
       },
       0},
      // Popping in at half its size: the borders shrink with it.
      {"scaled",
       [](Object& screen, Sprite&) {
         // At half scale the frame is 200 × 100 and its borders 8 wide, but the inset remains a
         // whole unit of the view: 182 × 82.
         screen.setScale({0.5, 0.5});
       },
       (200 - 16 - 2) * (100 - 16 - 2)},
      {"clipped by its panel",
       [](Object& screen, Sprite&) {
         // The clip is 100 wide and lies within the 366 of the middle, so it alone sets the width.
         // At 1000 high it cuts nothing from the height.
         Panel& panel = *screen.get<Panel>();
         panel.clipping = true;
         panel.clipSize = {100, 1000};
       },
       100 * (200 - 32 - 2)},
      {"drawn below the backdrop", [](Object& screen, Sprite&) { screen.get<Panel>()->depth = -20; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own world, since the changes reach the panel and its object as well as
    // the sprite. The fixture's camera and window belong to another world and have to be set up
    // again here.
    World scene;
    scene.scene().createRoot("camera").add<view::Camera>();
    view::camerasOf(scene).setWindow({1280, 720});
    spriteSettingsOf(scene).sprites = &atlas;
    Object& back = scene.scene().createRoot("back");
    back.add<Panel>().depth = -10;
    Swatch& backdrop = back.addChild("backdrop").add<Swatch>();
    backdrop.size = {1280, 720};
    backdrop.color = {kBackdropRed, 0, 0, 1};
    Object& screen = scene.scene().createRoot("screen");
    screen.add<Panel>().depth = 10;
    Sprite& frame = screen.addChild("frame").add<Sprite>();
    frame.setSpriteName("ui/frame");
    frame.kind = SpriteKind::Sliced;
    frame.size = {400, 200};
    frame.opaque = true;
    c.change(screen, frame);
    render::DrawList list;
    paintWorld(scene, list);
    double backdropArea = 0;
    const auto& v = list.vertices();
    const auto& at = list.indices();
    // Adds up half the cross product of two sides of each backdrop triangle. The absolute value
    // makes the winding irrelevant, and the sum holds however the backdrop is cut up, as long as
    // its pieces do not overlap.
    for (std::size_t i = 0; i + 3 <= at.size(); i += 3)
      if (v[at[i]].color.r == kBackdropRed)
        backdropArea += std::abs((v[at[i + 1]].x - v[at[i]].x) * (v[at[i + 2]].y - v[at[i]].y) -
                                 (v[at[i + 2]].x - v[at[i]].x) * (v[at[i + 1]].y - v[at[i]].y)) /
                        2;
    EXPECT_NEAR(kView - backdropArea, c.hidden, 1e-3);
  }
}

}  // namespace
}  // namespace engine::widgets
