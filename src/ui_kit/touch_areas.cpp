/*
 * Turns pointer input into tinted buttons and kit messages sent to a target object. A press area
 * gets its presses by callback and either tints itself or reports, while a hold pad compares the
 * pointer with its own object each frame and reports both the start and the end of a hold. A swipe
 * area is armed by a press and disarmed by the first drag that qualifies or by the release.
 */
#include "ui_kit/touch_areas.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

namespace {
constexpr float kDisabledAlpha = 0.5f;
const engine::Color kWhite{1, 1, 1, 1};

template <class T>
void describeArea(engine::ComponentClass<T> c) {
  c.field("target", &T::target).field("message", &T::message).field("btn", &T::btn);
  c.field("boxcollider", &T::boxcollider).field("pressedColor", &T::pressedColor).field("Press", &T::Press);
}
}  // namespace

void TouchArea::setEnable(bool enable) {
  if (boxcollider) boxcollider->setEnabled(enable);
  if (btn) btn->setAlpha(enable ? 1.0f : kDisabledAlpha);
}

void TouchArea::tint(bool held) {
  if (btn) btn->color = held ? pressedColor : kWhite;
}

void TouchEvent::describe(engine::ComponentClass<TouchEvent> c) {
  c.field("target", &TouchEvent::target).field("message", &TouchEvent::message);
  c.field("touchEvent", &TouchEvent::touchEvent);
  describeArea(c);
}

void TouchEvent::onPress(bool down) {
  if (touchEvent) {
    if (down) sendKitMessage(target, message, object());
    return;
  }
  Press = down;
  tint(down);
}

void TouchPanel::describe(engine::ComponentClass<TouchPanel> c) { describeArea(c); }

void TouchPanel::onFrame() {
  bool held = false;
  if (const auto pointer = world().input().primaryPointer())
    held = engine::widgets::pointerEventsOf(world()).topmostAt(*pointer) == &object();
  if (held == Press) return;
  // Stored before the message goes out, so that a receiver reading Press sees the new state.
  Press = held;
  tint(held);
  sendKitMessage(target, message, object());
}

void SwipeArea::describe(engine::ComponentClass<SwipeArea> c) {
  c.field("target", &SwipeArea::target).field("OnSwipeLeft", &SwipeArea::OnSwipeLeft);
  c.field("OnSwipRight", &SwipeArea::OnSwipRight).field("swipeOk", &SwipeArea::swipeOk);
}

void SwipeArea::onDrag(engine::Vec2 delta) {
  // Judged on the delta of one call, nothing is summed. Both limits are strict: (20, 3) is a right
  // swipe, while (16, 0) and (20, 10) leave the area armed for the next call.
  if (!swipeOk || std::abs(delta.y) >= kMaxDy) return;
  const std::string* name = delta.x > kMinDx ? &OnSwipRight : delta.x < -kMinDx ? &OnSwipeLeft : nullptr;
  if (!name) return;
  // A one-letter name stands for none.
  if (target && name->size() > 1) sendKitMessage(target, *name, object());
  swipeOk = false;
}

ENGINE_COMPONENT(TouchEvent);
ENGINE_COMPONENT(TouchPanel);
ENGINE_COMPONENT(SwipeArea);

}  // namespace quelbrine::ui_kit
