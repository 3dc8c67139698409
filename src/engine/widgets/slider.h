#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/pointer_events.h"

namespace engine::widgets {

class Sprite;

// A value from 0 to 1 along a bar: the widget on its object (or its box collider) is the bar, from left to right
// or bottom to top. Pressing the bar or its thumb and dragging moves the value to the pointer. The `thumb` (a
// child of the slider's object) moves along the bar with the value, and the `fill` sprite's amount is the value.
// Every setting of the value, by hand or by code, sends the kit message `message` to `target` with the slider's
// object, even when the value stays the same, so that what follows the slider is always up to date.
class Slider : public Component, public PointerHandler {
 public:
  enum class Direction : std::uint8_t { Horizontal, Vertical };
  Direction direction = Direction::Horizontal;
  Handle<Object> thumb;
  Handle<Sprite> fill;
  Handle<Object> target;
  std::string message = "OnValueChange";
  int steps = 0;  // 0: any value; from 2 on, that many values evenly apart

  static void describe(ComponentClass<Slider> c);

  double value() const { return value_; }
  void setValue(double value);

  void onPress(bool down) override;
  void onDrag(Vec2 delta) override;
  bool hearsChildren() const override { return true; }

 protected:
  void onStart() override { show(); }

 private:
  // The bar in the slider object's own units.
  Rect bar() const;
  void followPointer();
  void show();

  double value_ = 0;
};

}  // namespace engine::widgets
