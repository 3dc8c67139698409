#include "widget_fixture.h"

namespace engine::widgets {
namespace {

using ::testing::ElementsAre;

ENGINE_COMPONENT(Swatch);
ENGINE_COMPONENT(PointerProbe);

TEST_F(Widgets, PanelsByDepthThenWidgetsByDepthThenHierarchy) {
  Object& back = panel("back", 0);
  Object& front = panel("front", 5);
  swatch(front, "f", 0.9f, 0);
  swatch(back, "b2", 0.2f, 3);
  swatch(back, "b1", 0.1f, 1);
  swatch(back, "b1bis", 0.15f, 1);
  Object& inner = panel("inner", -1, &front);  // a nested panel sorts among all panels by its own depth
  swatch(inner, "i", 0.5f, 99);
  world.frame(0.025);
  EXPECT_THAT(drawnReds(), ElementsAre(0.5f, 0.1f, 0.15f, 0.2f, 0.9f));
}

TEST_F(Widgets, AlphaMultipliesDownAndClipsNest) {
  Object& outer = panel("outer", 0);
  outer.get<Panel>()->alpha = 0.5f;
  outer.get<Panel>()->clipping = true;
  outer.get<Panel>()->clipSize = {200, 200};
  Object& inner = panel("inner", 1, &outer);
  inner.get<Panel>()->alpha = 0.5f;
  inner.get<Panel>()->clipping = true;
  inner.get<Panel>()->clipSize = {100, 400};
  inner.setPosition({60, 0});
  swatch(inner, "s", 1, 0).color.a = 0.8f;
  world.frame(0.025);
  render::DrawList list;
  paintWorld(world, list);
  ASSERT_EQ(list.runs().size(), 1u);
  EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.2f);
  const Rect clip = list.clips()[list.runs()[0].clip];
  EXPECT_EQ(clip.min, Vec2(10, -100));
  EXPECT_EQ(clip.max, Vec2(100, 100));
}

// What carries a list (the camera that follows a running hero) moves a step at a time, and a frame between two
// steps draws it part of the way: the list's window is drawn there too, not a step ahead of what it shows.
class Carrier : public Component {
 protected:
  void onStep() override { object().setPosition(object().position() + Vec2{100, 0}); }
};
ENGINE_COMPONENT(Carrier);

TEST_F(Widgets, AClippedListIsClippedWhereItIsDrawnWhileWhatCarriesItMoves) {
  Object& carrier = world.scene().createRoot("carrier");
  carrier.add<Carrier>();
  Object& list = panel("list", 0, &carrier);
  list.get<Panel>()->clipping = true;
  list.get<Panel>()->clipSize = {200, 100};
  swatch(list, "row", 1, 0).size = {200, 100};
  world.frame(0.02);
  world.frame(0.01);  // half way to the next step
  render::DrawList drawn;
  paintWorld(world, drawn);
  ASSERT_EQ(drawn.runs().size(), 1u);
  const Rect clip = drawn.clips()[drawn.runs()[0].clip];
  EXPECT_FLOAT_EQ(static_cast<float>(clip.min.x), drawn.vertices()[0].x) << "the window's edge on the row's";
  EXPECT_NE(clip.min.x, carrier.worldPosition().x - 100) << "the carrier stands further on than it is drawn";
}

TEST_F(Widgets, PressDragReleaseThenClickOverTheSameObject) {
  Object& ui = panel("ui", 0);
  button(ui, "a", 0, {0, 0});
  button(ui, "b", 0, {300, 0});
  world.frame(0.025);
  pointer(PointerDown{0, pixelOf({0, 0})});
  pointer(PointerMove{0, pixelOf({10, 0})});
  pointer(PointerUp{0, pixelOf({10, 0})});
  EXPECT_THAT(log, ElementsAre("a.down", "a.drag", "a.up", "a.click"));

  log.clear();
  pointer(PointerDown{0, pixelOf({0, 0})});
  pointer(PointerMove{0, pixelOf({300, 0})});
  pointer(PointerUp{0, pixelOf({300, 0})});
  EXPECT_THAT(log, ElementsAre("a.down", "a.out", "a.drag", "a.up"));  // left it: no click, for no one
}

TEST_F(Widgets, TheTopmostHitAreaTakesThePressSoAPopupShieldsWhatLiesUnder) {
  Object& hud = panel("hud", 0);
  button(hud, "under", 10, {0, 0});
  Object& popup = panel("popup", 1);
  button(popup, "backdrop", 0, {0, 0}, {1280, 720});
  button(popup, "ok", 1, {200, 0});
  world.frame(0.025);
  for (Vec2 at : {Vec2{0, 0}, Vec2{200, 0}}) {
    pointer(PointerDown{0, pixelOf(at)});
    pointer(PointerUp{0, pixelOf(at)});
  }
  EXPECT_THAT(log, ElementsAre("backdrop.down", "backdrop.up", "backdrop.click", "ok.down", "ok.up", "ok.click"));
}

// Two panels of one depth are drawn whole, the later one over the other: its backdrop shields a higher widget of
// the first, as it hides it.
TEST_F(Widgets, OfTwoPanelsAtOneDepthTheLaterOneIsOnTopForPresses) {
  Object& box = panel("box", 60);
  button(box, "field", 5, {0, 0});
  Object& dialog = panel("dialog", 60);
  button(dialog, "backdrop", 0, {0, 0}, {1280, 720});
  world.frame(0.025);
  pointer(PointerDown{0, pixelOf({0, 0})});
  pointer(PointerUp{0, pixelOf({0, 0})});
  EXPECT_THAT(log, ElementsAre("backdrop.down", "backdrop.up", "backdrop.click"));
}

TEST_F(Widgets, AHitAreaClippedAwayByItsPanelTakesNoPress) {
  Object& list = panel("list", 1);
  list.get<Panel>()->clipping = true;
  list.get<Panel>()->clipSize = {400, 200};
  button(list, "shown", 0, {0, 0});
  button(list, "cut", 0, {0, 250});  // scrolled out of the panel's box
  Object& hud = panel("hud", 0);
  button(hud, "behind", 0, {0, 250}, {400, 100});
  world.frame(0.025);
  tap({0, 0});
  tap({0, 250});
  EXPECT_THAT(log, ElementsAre("shown.down", "shown.up", "shown.click", "behind.down", "behind.up", "behind.click"));
}

TEST_F(Widgets, DragsReachTheScrollerAboveAndDestroyingInAHandlerIsSafe) {
  Object& ui = panel("ui", 0);
  Object& list = ui.addChild("list");
  list.add<PointerProbe>().log = &log;
  list.get<PointerProbe>()->children = true;
  Object& row = button(list, "row", 0, {0, 0});
  world.frame(0.025);
  pointer(PointerDown{0, pixelOf({0, 0})});
  row.destroy();
  pointer(PointerMove{0, pixelOf({0, 30})});
  pointer(PointerUp{0, pixelOf({0, 30})});
  EXPECT_THAT(log, ElementsAre("row.down", "list.down"));  // nothing reaches a destroyed row, nor through it
}

}  // namespace
}  // namespace engine::widgets
