#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component_class.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/sprite.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

// A screen's handler object: it writes every kit message it hears, with the sender's name.
class MessageLog : public engine::Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<std::string>* messages = nullptr;

  static void describe(engine::ComponentClass<MessageLog> c) {
    c.message("OnClick", &MessageLog::click).message("OnTouch", &MessageLog::touch);
    c.message("OnSwipeLeft", &MessageLog::left).message("OnSwipRight", &MessageLog::right);
    c.message("useSkill", &MessageLog::use).message("skillReady", &MessageLog::ready);
  }
  void click(engine::Object* sender) { heard("OnClick", sender); }
  void touch(engine::Object* sender) { heard("OnTouch", sender); }
  void left(engine::Object* sender) { heard("OnSwipeLeft", sender); }
  void right(engine::Object* sender) { heard("OnSwipRight", sender); }
  void use(engine::Object* sender) { heard("useSkill", sender); }
  void ready(engine::Object* sender) { heard("skillReady", sender); }

 private:
  void heard(const char* message, engine::Object* sender) {
    log->push_back(sender ? sender->name() : "-");
    messages->push_back(message);
  }
};

// A world with a camera over a 1280 × 720 window, the kit's sound hook writing into the same log as the handler,
// and input given frame by frame on the virtual clock.
class Kit : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  Kit() {
    camera.add<engine::view::Camera>();
    engine::view::camerasOf(world).setWindow({1280, 720});
    engine::widgets::pointerEventsOf(world);
    kitServicesOf(world).buttonSound = [this] { log.push_back("sound"); };
    MessageLog& heard = handler.add<MessageLog>();
    heard.log = &log;
    heard.messages = &messages;
    ui.add<engine::widgets::Panel>();
  }

  // An object with a picture and a hit area, 100 units square, at a world point.
  engine::Object& area(const std::string& name, engine::Vec2 at = {0, 0}) { return area(ui, name, at); }
  static engine::Object& area(engine::Object& parent, const std::string& name, engine::Vec2 at) {
    engine::Object& object = parent.addChild(name);
    object.setPosition(at);
    object.add<engine::widgets::Sprite>();
    object.add<engine::physics::BoxCollider>();
    return object;
  }
  template <class T>
  T& add(engine::Object& object) {
    T& component = object.add<T>();
    component.target = handler;
    return component;
  }

  static engine::Vec2 pixelOf(engine::Vec2 at) { return {640 + at.x, 360 - at.y}; }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world.frame(kFrame);
  }
  void pointer(engine::InputEvent event) {
    world.input().push(std::move(event));
    world.frame(kFrame);
  }
  void down(engine::Vec2 at = {0, 0}) { pointer(engine::PointerDown{0, pixelOf(at)}); }
  void up(engine::Vec2 at = {0, 0}) { pointer(engine::PointerUp{0, pixelOf(at)}); }
  void moveTo(engine::Vec2 at) { pointer(engine::PointerMove{0, pixelOf(at)}); }
  void tap(engine::Vec2 at = {0, 0}) {
    down(at);
    up(at);
  }
  void freeze() {
    world.clocks().setTimeScale(0);
    world.clocks().setTweenTimeScale(0);
  }
  void thaw() {
    world.clocks().setTimeScale(1);
    world.clocks().setTweenTimeScale(1);
  }

  engine::World world;
  engine::Object& camera = world.scene().createRoot("camera");  // at the origin: world points are view points
  std::vector<std::string> log;                                 // senders of kit messages, and "sound"
  std::vector<std::string> messages;
  engine::Object& handler = world.scene().createRoot("handler");
  engine::Object& ui = world.scene().createRoot("ui");
};

}  // namespace quelbrine::ui_kit
