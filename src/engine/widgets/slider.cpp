/*
 * Turns presses and drags into a value from 0 to 1 and shows it through the thumb and the fill.
 * followPointer finds how far along bar() the pointer is and hands that to setValue, which limits,
 * snaps and stores it, calls show, and only then messages the target.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/widgets/sprite.h"

namespace engine::widgets {

void Slider::describe(ComponentClass<Slider> c) {
  c.field("direction", &Slider::direction, {{"horizontal", Direction::Horizontal}, {"vertical", Direction::Vertical}});
  c.field("thumb", &Slider::thumb).field("fill", &Slider::fill).field("target", &Slider::target);
  c.field("message", &Slider::message).field("steps", &Slider::steps).field("value", &Slider::setValue);
}

Rect Slider::bar() const {
  if (const Widget* widget = get<Widget>()) return widget->localRect();
  if (const physics::BoxCollider* area = get<physics::BoxCollider>()) return Rect::around(area->offset, area->size);
  return {};
}

void Slider::setValue(double value) {
  // NaN needs its own case, as clamp would let it through. With 5 steps, 0.6 becomes 2.4 of 4
  // intervals, rounds to 2 and is kept as 0.5.
  value = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
  if (steps >= 2) value = std::round(value * (steps - 1)) / (steps - 1);
  value_ = value;
  show();
  if (Object* receiver = target.get()) receiver->send(message, &object());
}

void Slider::show() {
  const Rect along = bar();
  const bool horizontal = direction == Direction::Horizontal;
  if (Object* knob = thumb.get()) {
    Vec2 at = knob->position();
    (horizontal ? at.x : at.y) =
        horizontal ? along.min.x + value_ * along.size().x : along.min.y + value_ * along.size().y;
    knob->setPosition(at);
  }
  if (Sprite* shown = fill.get()) shown->fillAmount = value_;
}

void Slider::followPointer() {
  const PointerEvents& events = pointerEventsOf(world());
  // In the object's own units, as bar() is: on a bar from -100 to 100, a local x of 50 gives 150 /
  // 200 = 0.75.
  const Vec2 local = object().worldTransform().inverse() * events.worldAt(events.eventPixel());
  const Rect along = bar();
  const bool horizontal = direction == Direction::Horizontal;
  const double length = horizontal ? along.size().x : along.size().y;
  // Without a length there is no fraction to take, so the value stays and no message goes out.
  if (length <= 0) return;
  setValue(horizontal ? (local.x - along.min.x) / length : (local.y - along.min.y) / length);
}

void Slider::onPress(bool down) {
  if (down) followPointer();
}

void Slider::onDrag(Vec2) { followPointer(); }

ENGINE_COMPONENT(Slider);

}  // namespace engine::widgets
