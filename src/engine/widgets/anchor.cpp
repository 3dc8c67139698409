/*
 * Places a widget's object, and with stretch its size, against a box in world units. Each update()
 * fetches that box, narrows it by `reach` and solves the two axes separately with place(). The
 * target's transform is read as it stands at that moment, so a target that moves afterwards is
 * followed at the next update().
 */
#include "engine/widgets/anchor.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"

namespace engine::widgets {

void Anchor::describe(ComponentClass<Anchor> c) {
  using S = AnchorSide;
  c.field("target", &Anchor::target).field("offset", &Anchor::offset).field("reach", &Anchor::reach);
  c.field("horizontal", &Anchor::horizontal,
          {{"none", S::None}, {"left", S::Low}, {"centre", S::Centre}, {"right", S::High}, {"stretch", S::Stretch}});
  c.field("vertical", &Anchor::vertical,
          {{"none", S::None}, {"bottom", S::Low}, {"centre", S::Centre}, {"top", S::High}, {"stretch", S::Stretch}});
}

// A target that is gone or has no widget falls back to the main camera's view, and without a
// camera to `kLeastView` around the world's origin.
Rect Anchor::targetBox() const {
  if (const Object* on = target.get())
    if (const Widget* widget = on->get<Widget>()) return on->worldTransform() * widget->localRect();
  const view::Camera* camera = view::Camera::main(world());
  if (!camera) return Rect::around({0, 0}, view::kLeastView);
  view::View seen = camera->view();
  seen.window = view::camerasOf(world()).window();
  return seen.visible();
}

namespace {

// Along one axis: where the widget's box [low, high] (world units, relative to its object) goes in the
// target's [from, to]; returns the object's new coordinate and the box's new length.
struct Placed {
  double origin, length;
};
// With low -50, high 50, from 0, to 400 and offset 10 the origin becomes 60 for Low, 210 for
// Centre and 360 for High; Stretch gives origin 200 and length 380. For High a negative offset is
// the one that moves inwards.
Placed place(AnchorSide side, double low, double high, double from, double to, double offset) {
  const double length = high - low;
  switch (side) {
    case AnchorSide::Low:
      return {from + offset - low, length};
    case AnchorSide::High:
      return {to + offset - high, length};
    case AnchorSide::Stretch: {
      // Offsets that take up more than the whole target end at length 0, not below it. A box that
      // has no length yet is treated as having its pivot in the middle.
      const double stretched = std::max(0.0, to - from - 2 * offset);
      // The pivot keeps its share of the box.
      const double share = length > 0 ? -low / length : 0.5;
      return {from + offset + share * stretched, stretched};
    }
    case AnchorSide::Centre:
    case AnchorSide::None:
      break;
  }
  return {(from + to) / 2 + offset - (low + high) / 2, length};
}

}  // namespace

void Anchor::update() {
  Widget* widget = get<Widget>();
  if (!widget) return;
  Rect into = targetBox();
  // Both sides are clipped towards the centre: 0 to 2000 with reach 640 becomes 360 to 1640, while
  // a box already within reach keeps its sides.
  const auto limit = [](double& from, double& to, double reach) {
    if (reach <= 0) return;
    const double centre = (from + to) / 2;
    from = std::max(from, centre - reach);
    to = std::min(to, centre + reach);
  };
  limit(into.min.x, into.max.x, reach.x);
  limit(into.min.y, into.max.y, reach.y);
  const Affine world = object().worldTransform();
  const Vec2 scale{length(world.xAxis), length(world.yAxis)};
  // The new sizes are divided by the scale below, so an object scaled to nothing is left as it is.
  if (scale.x == 0 || scale.y == 0) return;
  const Rect box = widget->localRect();
  const Rect seen{box.min * scale, box.max * scale};  // upright widgets only
  Vec2 at = world.origin;
  if (horizontal != AnchorSide::None) {
    const Placed x = place(horizontal, seen.min.x, seen.max.x, into.min.x, into.max.x, offset.x);
    at.x = x.origin;
    // place() works in world units, the widget's size in its own.
    widget->size.x = x.length / scale.x;
  }
  if (vertical != AnchorSide::None) {
    const Placed y = place(vertical, seen.min.y, seen.max.y, into.min.y, into.max.y, offset.y);
    at.y = y.origin;
    widget->size.y = y.length / scale.y;
  }
  object().setWorldPosition(at);
}

ENGINE_COMPONENT(Anchor);

}  // namespace engine::widgets
