#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/widget.h"

namespace engine::widgets {
namespace {

using ::testing::ElementsAre;

// A flat box whose colour's red channel tells which one was drawn.
class Swatch : public Widget {
 public:
  void paint(render::DrawList& list, const Affine& toView, Color tint) const override {
    const Rect box = localRect();
    list.quad(
        nullptr,
        {toView * box.min, toView * Vec2{box.max.x, box.min.y}, toView * box.max, toView * Vec2{box.min.x, box.max.y}},
        {}, tint);
  }
};
ENGINE_COMPONENT(Swatch);

// Writes what the pointer does to it into a log.
class PointerProbe : public Component, public PointerHandler {
 public:
  std::vector<std::string>* log = nullptr;
  bool children = false;
  void onPress(bool down) override { write(down ? "down" : "up"); }
  void onClick() override { write("click"); }
  void onDrag(Vec2) override { write("drag"); }
  void onDragOut() override { write("out"); }
  bool hearsChildren() const override { return children; }

 private:
  void write(const std::string& what) { log->push_back(object().name() + "." + what); }
};
ENGINE_COMPONENT(PointerProbe);

class Widgets : public ::testing::Test {
 protected:
  Widgets() {
    world.scene().createRoot("camera").add<view::Camera>();
    view::camerasOf(world).setWindow({1280, 720});
    pointerEventsOf(world);
  }

  Object& panel(const std::string& name, int depth, Object* parent = nullptr) {
    Object& object = parent ? parent->addChild(name) : world.scene().createRoot(name);
    object.add<Panel>().depth = depth;
    return object;
  }
  Swatch& swatch(Object& parent, const std::string& name, float red, int depth, Vec2 at = {0, 0}) {
    Object& object = parent.addChild(name);
    object.setPosition(at);
    Swatch& widget = object.add<Swatch>();
    widget.color = {red, 0, 0, 1};
    widget.depth = depth;
    return widget;
  }
  // A button-like hit area with a probe.
  Object& button(Object& parent, const std::string& name, int depth, Vec2 at, Vec2 size = {100, 100}) {
    Swatch& widget = swatch(parent, name, 1, depth, at);
    widget.size = size;
    widget.object().add<physics::BoxCollider>().size = size;
    widget.object().add<PointerProbe>().log = &log;
    return widget.object();
  }
  std::vector<float> drawnReds() {
    render::DrawList list;
    paintWorld(world, list);
    std::vector<float> reds;
    for (std::size_t i = 0; i < list.vertices().size(); i += 4) reds.push_back(list.vertices()[i].color.r);
    return reds;
  }
  // A pixel of the 1280 × 720 window over a world point (camera at the origin).
  static Vec2 pixelOf(Vec2 world) { return {640 + world.x, 360 - world.y}; }
  void pointer(InputEvent event) {
    world.input().push(std::move(event));
    world.frame(0.025);
  }

  World world;
  std::vector<std::string> log;
};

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
  EXPECT_THAT(log, ElementsAre("row.down"));  // nothing reaches a destroyed row, nor through it
}

}  // namespace
}  // namespace engine::widgets
