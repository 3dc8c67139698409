#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/pointer_events.h"

namespace engine::widgets {

class Slider;

// Scrolls what lies in a clipping panel: it sits on the panel's object and moves that object along one axis,
// shifting the panel's clip the other way so that the window stays put while the content moves through it.
// The drags and wheel turns of everything inside reach it; a drag that moves further than a small slop takes
// the touch over, so that the button it began on does not click. After a release the content glides on and
// slows down. The scrolled distance is kept within the content: the start (offset 0) shows the content as it
// was laid out. A `bar` slider shows where the view stands and scrolls it when it is moved.
class ScrollView : public Component, public PointerHandler {
 public:
  enum class Direction : std::uint8_t { Vertical, Horizontal };
  Direction direction = Direction::Vertical;
  bool inertia = true;
  double wheelStep = 60;  // units a wheel line scrolls
  Handle<Slider> bar;

  // Beyond this many window pixels of movement a drag scrolls and the press clicks nothing.
  static constexpr double kDragSlop = 8;

  static void describe(ComponentClass<ScrollView> c);

  // How far the content has moved from its start, in the units of the panel's parent, along the axis.
  double offset() const;
  // The range the offset may take, given the content now.
  double minOffset() const;
  double maxOffset() const;
  // Moves the content (clamped to the range) and stops any glide.
  void scrollTo(double offset);
  void resetPosition() { scrollTo(0); }
  void scrollToEnd();
  // Scrolls the least that shows the whole of `item` (one of the content's objects) inside the window.
  void scrollToShow(const Object& item);
  // Whether the content is larger than the window, so that there is something to scroll.
  bool scrolls() const { return maxOffset() - minOffset() > 0; }
  bool gliding() const { return velocity_ != 0; }
  // Whether a finger holds the content now.
  bool held() const { return held_; }

  void onPress(bool down) override;
  void onDrag(Vec2 delta) override;
  void onScroll(double lines) override;
  bool hearsChildren() const override { return true; }

 protected:
  void onWake() override;
  void onFrame() override;

 private:
  // Where the window and the content lie in the panel's own units, at the current offset.
  Rect window() const;
  Rect content() const;
  double axis(Vec2 v) const { return direction == Direction::Vertical ? v.y : v.x; }
  void moveTo(double offset);
  void showOnBar();

  Vec2 home_{0, 0};
  Vec2 clipHome_{0, 0};
  bool held_ = false;
  double dragged_ = 0;       // pixels moved in this touch
  double movedInFrame_ = 0;  // units, since the last frame
  double velocity_ = 0;      // units per second of real time
  double shownOnBar_ = -1;
};

// A hit area that drags a scroll view from outside it: the background of a list, the detail of a row.
class ScrollDragArea : public Component, public PointerHandler {
 public:
  Handle<ScrollView> scrollView;

  static void describe(ComponentClass<ScrollDragArea> c) { c.field("scrollView", &ScrollDragArea::scrollView); }

  void onPress(bool down) override;
  void onDrag(Vec2 delta) override;
  void onScroll(double lines) override;
};

// Scrolls every scroll view around `item`, innermost first, so that it shows.
void scrollIntoView(const Object& item);

}  // namespace engine::widgets
