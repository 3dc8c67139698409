#pragma once

#include <string>

#include "engine/color.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/sprite.h"

namespace quelbrine::ui_kit {

// What a press area and a hold pad share: a tinted picture, a hit area and the switch that dims both.
class TouchArea : public engine::Component {
 public:
  engine::Handle<engine::Object> target;
  std::string message = "OnTouch";
  engine::Handle<engine::widgets::Sprite> btn;
  engine::Handle<engine::physics::BoxCollider> boxcollider;
  engine::Color pressedColor;
  bool Press = false;

  void setEnable(bool enable);

 protected:
  void tint(bool held);
};

// A press area that only tints itself (the default) or only reports presses.
class TouchEvent : public TouchArea, public engine::widgets::PointerHandler {
 public:
  bool touchEvent = false;

  static void describe(engine::ComponentClass<TouchEvent> c);
  void onPress(bool down) override;
};

// A hold pad, polled every frame: it is held while the primary pointer is down over its own hit area and that
// area is the topmost there. Each change of `Press` is reported; receivers read it.
class TouchPanel : public TouchArea {
 public:
  static void describe(engine::ComponentClass<TouchPanel> c);

 protected:
  void onFrame() override;
};

// Sends one left or right message per press, for the first quick horizontal drag.
class SwipeArea : public engine::Component, public engine::widgets::PointerHandler {
 public:
  static constexpr double kMinDx = 16;
  static constexpr double kMaxDy = 10;

  engine::Handle<engine::Object> target;
  std::string OnSwipeLeft = "OnSwipeLeft";
  std::string OnSwipRight = "OnSwipRight";
  bool swipeOk = true;

  static void describe(engine::ComponentClass<SwipeArea> c);
  void onPress(bool down) override { swipeOk = down; }
  void onDrag(engine::Vec2 delta) override;
};

}  // namespace quelbrine::ui_kit
