// The hub under a screen, in the real game: where the screen's opaque frame covers it, the hub is left out of the
// drawing, and drawn again in the frame that closes the screen; around the frame, and under a popup that covers
// less, it is drawn as ever. What the player sees stays the same throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/atlases.h"
#include "engine/render/renderer.h"
#include "engine/view/camera.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget.h"
#include "support/driven_game.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::render::DrawList;
using engine::render::Texture;
using engine::render::Vertex;

// What is drawn first at a point of the view: the page and the point of it under the point.
struct Underneath {
  const Texture* page = nullptr;
  Vec2 uv{0, 0};
};

std::optional<Underneath> firstDrawnAt(const DrawList& list, Vec2 point) {
  const auto& v = list.vertices();
  const auto& at = list.indices();
  for (const engine::render::DrawRun& run : list.runs()) {
    if (run.clip >= 0 && !list.clips()[static_cast<std::size_t>(run.clip)].contains(point)) continue;
    for (std::uint32_t i = run.firstIndex; i + 3 <= run.firstIndex + run.indexCount; i += 3) {
      const Vertex &a = v[at[i]], &b = v[at[i + 1]], &c = v[at[i + 2]];
      const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
      if (d == 0) continue;
      const double wa = ((b.y - c.y) * (point.x - c.x) + (c.x - b.x) * (point.y - c.y)) / d;
      const double wb = ((c.y - a.y) * (point.x - c.x) + (a.x - c.x) * (point.y - c.y)) / d;
      const double wc = 1 - wa - wb;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      return Underneath{run.texture, {wa * a.u + wb * b.u + wc * c.u, wa * a.v + wb * b.v + wc * c.v}};
    }
  }
  return std::nullopt;
}

class CoveredHub : public quelbrine::testing::DrivenGame {
 protected:
  engine::render::Renderer& renderer() { return driver->game().renderer(); }

  // What the game draws this frame.
  DrawList drawn() {
    DrawList list;
    engine::widgets::paintWorld(world(), list);
    return list;
  }
  // Every widget painted whole, in the painter's order, leaving nothing out.
  DrawList everything() {
    DrawList list;
    const Vec2 eye = engine::view::Camera::main(world())->object().interpolatedWorldTransform().origin;
    const engine::Affine toView = engine::Affine::of(-eye);
    for (const engine::widgets::Panel* panel : engine::widgets::panelsInOrder(world())) {
      const float alpha = panel->finalAlpha();
      if (alpha <= 0) continue;
      if (panel->clips()) {
        const Rect clip = panel->worldClip(true);
        list.pushClip({clip.min - eye, clip.max - eye});
      }
      for (const engine::widgets::Widget* widget : engine::widgets::widgetsOf(*panel)) {
        engine::Color tint = widget->color;
        tint.a *= alpha;
        if (tint.a > 0) widget->paint(list, toView * widget->object().interpolatedWorldTransform(), tint);
      }
      if (panel->clips()) list.popClip();
    }
    return list;
  }
  std::vector<std::uint32_t> pixelsOf(const DrawList& list) {
    renderer().clear(engine::kBlack);
    renderer().draw(list);
    return renderer().readPixels();
  }
  // The picture the game draws against the one with nothing left out: the same, to a level of rounding.
  void expectTheSamePicture(const std::string& when) {
    const std::vector<std::uint32_t> shown = pixelsOf(drawn()), whole = pixelsOf(everything());
    ASSERT_EQ(shown.size(), whole.size());
    int worst = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (int shift : {0, 8, 16})
        worst = std::max(
            worst, std::abs(static_cast<int>(shown[i] >> shift & 0xff) - static_cast<int>(whole[i] >> shift & 0xff)));
    EXPECT_LE(worst, 1) << when;
  }
  // Whether the screen's frame is the first thing drawn at the point: nothing of the hub lies under it there.
  bool frameFirstAt(Vec2 point) {
    const engine::render::SpriteFrame* frame = driver->game().atlases().findSprite("ui/frame");
    const std::optional<Underneath> first = firstDrawnAt(drawn(), point);
    if (!first || first->page != frame->page) return false;
    const Rect& uv = frame->uv;
    return first->uv.x >= uv.min.x && first->uv.x <= uv.max.x && first->uv.y >= uv.min.y && first->uv.y <= uv.max.y;
  }
  const Texture* firstPageAt(Vec2 point) {
    const std::optional<Underneath> first = firstDrawnAt(drawn(), point);
    return first ? first->page : nullptr;
  }
};

TEST_F(CoveredHub, AnOpaqueScreenHidesTheHubUntilItClosesAndThePictureStaysTheSame) {
  const Vec2 centre{0, 0}, corner{-630, 350};
  run("enter Tester\nwait 2\n");
  const Texture* hubAtCentre = firstPageAt(centre);
  ASSERT_NE(hubAtCentre, nullptr);
  EXPECT_FALSE(frameFirstAt(centre));

  // The hero screen pops in over the fighting hub: at every frame the picture is what it would be in full.
  run("tap character\n");
  for (int frame = 0; frame < 20; ++frame) {
    run("wait 0.025\n");
    if (frame % 4 == 0) expectTheSamePicture("frame " + std::to_string(frame) + " of the screen");
  }
  EXPECT_TRUE(frameFirstAt(centre));
  for (const Vec2 inside : {Vec2{-560, -250}, Vec2{560, 250}}) EXPECT_TRUE(frameFirstAt(inside));
  // Beyond the frame the hub is still drawn first, under the dimmer.
  EXPECT_FALSE(frameFirstAt(corner));
  EXPECT_NE(firstPageAt(corner), driver->game().atlases().findSprite("ui/dimmer")->page);

  // Closed, the hub is drawn there again at once, and the world went on meanwhile.
  run("key back\n");
  ASSERT_FALSE(shown("Game/camera/HudT/characterPopup"));
  EXPECT_FALSE(frameFirstAt(centre));
  EXPECT_EQ(firstPageAt(centre), hubAtCentre);
  expectTheSamePicture("the frame the screen closed");

  // The stage popup covers a part of the view: the hub shows around it, and the picture is the same.
  run("tap stagePill\nwait 1\n");
  EXPECT_FALSE(frameFirstAt(corner));
  expectTheSamePicture("the stage popup");
}

}  // namespace
