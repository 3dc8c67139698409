/*
 * Gives widget tests a world with a camera and a 1280 × 720 window, and helpers to build panels
 * and widgets, paint them and play pointer input. Input takes the whole path: a world point
 * becomes a window pixel, the event is queued, and a frame delivers it to the widgets. What was
 * drawn is told apart by red values, and what was pressed by the lines that probes write to one
 * shared log.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/widget.h"

namespace engine::widgets {

// A flat box whose colour's red channel tells which one was drawn.
class Swatch : public Widget {
 public:
  // Each corner is transformed by itself, so a turned or scaled swatch keeps its shape. It emits
  // one quad of four vertices, which drawnReds() counts on.
  void paint(render::DrawList& list, const Affine& toView, Color tint) const override {
    const Rect box = localRect();
    list.quad(
        nullptr,
        {toView * box.min, toView * Vec2{box.max.x, box.min.y}, toView * box.max, toView * Vec2{box.min.x, box.max.y}},
        {}, tint);
  }
};

// Writes what the pointer does to it into a log.
class PointerProbe : public Component, public PointerHandler {
 public:
  // Not owned. It has to be set before the first event, because write() uses it unchecked.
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

class Widgets : public ::testing::Test {
 protected:
  Widgets() {
    world.scene().createRoot("camera").add<view::Camera>();
    // pixelOf() assumes this window size and a camera at the origin: the world point (100, 50) is
    // pixel (740, 310).
    view::camerasOf(world).setWindow({1280, 720});
    pointerEventsOf(world);
  }

  // Without a parent the panel becomes a root of the scene. The scene owns the object either way,
  // and the reference is only for use.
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
    // The hit area takes the widget's size, so a press lands exactly where the button is drawn.
    widget.object().add<physics::BoxCollider>().size = size;
    widget.object().add<PointerProbe>().log = &log;
    return widget.object();
  }
  std::vector<float> drawnReds() {
    render::DrawList list;
    paintWorld(world, list);
    std::vector<float> reds;
    // Reads the first vertex of each quad, in drawing order. This fits scenes in which everything
    // is drawn as quads of four vertices.
    for (std::size_t i = 0; i < list.vertices().size(); i += 4) reds.push_back(list.vertices()[i].color.r);
    return reds;
  }
  // A pixel of the 1280 × 720 window over a world point (camera at the origin).
  static Vec2 pixelOf(Vec2 world) { return {640 + world.x, 360 - world.y}; }
  // Each event gets a frame of its own, so a tap lasts two frames, or 0.05 seconds, which tests
  // that depend on time have to count.
  void pointer(InputEvent event) {
    world.input().push(std::move(event));
    world.frame(0.025);
  }
  void tap(Vec2 at) {
    pointer(PointerDown{0, pixelOf(at)});
    pointer(PointerUp{0, pixelOf(at)});
  }
  // A press at `from`, moves in `steps` even frames to `to`, and a release there.
  void drag(Vec2 from, Vec2 to, int steps = 4, bool release = true) {
    pointer(PointerDown{0, pixelOf(from)});
    // The last move lands on `to` itself. From x = -100 to 50 in 3 steps the moves are at -50, 0
    // and 50.
    for (int i = 1; i <= steps; ++i) pointer(PointerMove{0, pixelOf(from + (to - from) * (double(i) / steps))});
    // Without a release the pointer stays down, and the caller has to send the PointerUp.
    if (release) pointer(PointerUp{0, pixelOf(to)});
  }

  // Exists before the members of derived fixtures, some of which use it in their own initialisers.
  World world;
  std::vector<std::string> log;
};

}  // namespace engine::widgets
