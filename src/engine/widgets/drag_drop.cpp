/*
 * Moves an item by the pointer's steps and settles where it ends up. A press records its home, the
 * first onDrag() begins the drag and onDropped() ends it. keep() has to come between the press and
 * onDropped(), which reads the flag and clears it.
 */
#include "engine/widgets/drag_drop.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace engine::widgets {

void DragItem::hitArea(bool on) {
  for (physics::Collider* area : object().getAll<physics::Collider>()) area->setEnabled(on);
}

void DragItem::onPress(bool down) {
  if (!down) return;
  home_ = object().position();
  dragging_ = false;
  kept_ = false;
}

void DragItem::onDrag(Vec2 delta) {
  PointerEvents& events = pointerEventsOf(world());
  const bool starting = !dragging_;
  if (starting) {
    dragging_ = true;
    hitArea(false);
  }
  const Vec2 moved = delta * events.unitsPerPixel();
  const Object* above = object().parent();
  // A position is relative to the parent, so the step is converted: under a parent scaled by 2, 10
  // world units become 5.
  object().setPosition(object().position() + (above ? above->worldTransform().inverse().direction(moved) : moved));
  if (starting) onDragStart();
}

void DragItem::onDropped(Object* onto) {
  if (!dragging_) return;
  dragging_ = false;
  hitArea(true);
  if (!kept_ && returnHome) object().setPosition(home_);
  kept_ = false;
  const Handle<Object> surface = onto ? onto->handle() : Handle<Object>{};
  onRelease(surface.get());
}

void DropSurface::onDrop(Object& item) {
  // Stored before the message goes out, so that its receiver can already ask dropped().
  dropped_ = item;
  if (Object* receiver = target.get()) receiver->send(message, &object());
}

ENGINE_COMPONENT(DragItem);
ENGINE_COMPONENT(DropSurface);

}  // namespace engine::widgets
