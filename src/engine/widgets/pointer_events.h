#pragma once

#include <map>
#include <string>

#include "engine/geometry.h"
#include "engine/input/input_event.h"
#include "engine/scene/handle.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::widgets {

// What a component hears of the pointer when its object holds the hit area (a box collider) under it. For one
// touch: the press, then the drags, then the release, and only after the release the click, when the touch ends
// over the object it began on and nothing took the touch over (a scroll view does once it moves). A drag that
// leaves an object tells that object it was dragged out. A hit area under a clipping panel is hit only where the
// panel shows it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPress(bool down) { (void)down; }
  virtual void onClick() {}
  // Movement since the last drag, in window pixels with y up.
  virtual void onDrag(Vec2 delta) { (void)delta; }
  virtual void onDragOut() {}
  // A dragged object was let go over this one.
  virtual void onDrop(Object& dropped) { (void)dropped; }
  // This object was let go elsewhere than where it was pressed: over `onto`, which heard onDrop first, or over
  // nothing.
  virtual void onDropped(Object* onto) { (void)onto; }
  virtual void onScroll(double lines) { (void)lines; }
  // Also hear the presses, drags and scrolls of the objects below (a scroll view does).
  virtual bool hearsChildren() const { return false; }
  // Keep this object's drags from the objects above that hear their children (an item being dragged out of a
  // list does not scroll it).
  virtual bool keepsDrags() const { return false; }
};

// What the focused component (an input field) hears of the keyboard.
class KeyboardHandler {
 public:
  virtual ~KeyboardHandler() = default;
  virtual void onText(const std::string& text) { (void)text; }
  virtual void onComposition(const std::string& text, int cursor) { (void)text, (void)cursor; }
  virtual void onKey(Key key) { (void)key; }
  virtual void onFocus(bool focused) { (void)focused; }
};

// Routes the world's pointer and keyboard events to the widgets. The topmost hit area under a pointer takes it:
// a popup's backdrop therefore shields whatever lies under it.
class PointerEvents {
 public:
  // Runs before the frame's other work, so that a handler sees the state that its event left.
  static constexpr int kStage = -100;

  explicit PointerEvents(World& world) : world_(world) {}

  void frame();

  // The topmost enabled box collider under a window pixel, or none.
  Object* topmostAt(Vec2 pixel) const;
  // The world point under a window pixel, as the main camera sees it.
  Vec2 worldAt(Vec2 pixel) const;
  // World units a window pixel spans.
  double unitsPerPixel() const;
  // Where the pointer event being delivered happened, in window pixels.
  Vec2 eventPixel() const { return eventPixel_; }
  // Takes the touch being delivered away from its object: it hears a drag-out now and no click at the end.
  void cancelClick();
  // The object under the primary pointer while it is held: "hovered" during a drag.
  Object* hovered() const;

  void focus(Object* object);
  Object* focused() const { return focused_.get(); }

 private:
  struct Touch {
    Handle<Object> pressed, hovered;
    Vec2 last{0, 0};
    bool clickCancelled = false;
  };
  void down(int pointer, Vec2 pixel);
  void move(int pointer, Vec2 pixel);
  void up(int pointer, Vec2 pixel);
  void wheel(Vec2 pixel, double lines);
  void keyboard(const InputEvent& event);

  World& world_;
  std::map<int, Touch> touches_;
  int delivering_ = -1;  // the pointer whose event is being delivered
  Vec2 eventPixel_{0, 0};
  Handle<Object> focused_;
};

// The world's pointer events, made with their stage at first use.
PointerEvents& pointerEventsOf(World& world);

}  // namespace engine::widgets
