#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/pointer_events.h"

namespace engine::widgets {

// An item that follows the pointer while it is dragged. While it moves its own hit area is off, so that the
// surface under it hears the drop when it is let go. Then it goes back where it was taken from, unless the
// drop's handler keeps it (keep()) or it does not return home at all. A class that derives from it hears when
// a drag begins and when the item has been let go, after the item's own handling.
class DragItem : public Component, public PointerHandler {
 public:
  bool returnHome = true;

  static void describe(ComponentClass<DragItem> c) { c.field("returnHome", &DragItem::returnHome); }

  bool dragging() const { return dragging_; }
  // Leaves the item where it was let go; for the handler of the drop.
  void keep() { kept_ = true; }

  void onPress(bool down) override;
  void onDrag(Vec2 delta) override;
  void onDropped(Object* onto) override;

 protected:
  virtual void onDragStart() {}
  // `surface` is what it was let go over, if anything.
  virtual void onRelease(Object* surface) { (void)surface; }

 private:
  void hitArea(bool on);

  Vec2 home_{0, 0};
  bool dragging_ = false;
  bool kept_ = false;
};

// A place that items can be dropped on: it sends `message` to `target` with its own object, and dropped()
// tells which item came.
class DropSurface : public Component, public PointerHandler {
 public:
  Handle<Object> target;
  std::string message = "OnDrop";

  static void describe(ComponentClass<DropSurface> c) {
    c.field("target", &DropSurface::target).field("message", &DropSurface::message);
  }

  Object* dropped() const { return dropped_.get(); }

  void onDrop(Object& item) override;

 private:
  Handle<Object> dropped_;
};

}  // namespace engine::widgets
