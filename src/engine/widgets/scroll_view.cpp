#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/bounds.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/slider.h"

namespace engine::widgets {
namespace {

// A glide loses this share of its speed every second, and stops below the last figure (units a second).
constexpr double kDeceleration = 6;
constexpr double kStoppedSpeed = 5;
// How much of the last frame's movement the release speed takes, against the frames before it.
constexpr double kSpeedWeight = 0.6;

}  // namespace

void ScrollView::describe(ComponentClass<ScrollView> c) {
  c.field("direction", &ScrollView::direction,
          {{"vertical", Direction::Vertical}, {"horizontal", Direction::Horizontal}});
  c.field("inertia", &ScrollView::inertia).field("wheelStep", &ScrollView::wheelStep).field("bar", &ScrollView::bar);
}

void ScrollView::onWake() {
  home_ = object().position();
  if (const Panel* panel = get<Panel>()) clipHome_ = panel->clipOffset;
}

double ScrollView::offset() const { return axis(object().position() - home_); }

Rect ScrollView::window() const {
  const Panel* panel = get<Panel>();
  return panel ? Rect::around(panel->clipOffset, panel->clipSize) : Rect{};
}

Rect ScrollView::content() const { return widgetBounds(object(), object()).value_or(window()); }

namespace {
double scaleAlong(const Object& object, bool vertical) { return vertical ? object.scale().y : object.scale().x; }
}  // namespace

// Content and window are both in the panel's own units: the window moves there by -offset / scale.
double ScrollView::minOffset() const {
  const Rect shown = window(), inside = content();
  const double scale = scaleAlong(object(), direction == Direction::Vertical);
  const double now = offset() / (scale == 0 ? 1 : scale);
  return std::min(0.0, axis(shown.max) + now - axis(inside.max)) * scale;
}

double ScrollView::maxOffset() const {
  const Rect shown = window(), inside = content();
  const double scale = scaleAlong(object(), direction == Direction::Vertical);
  const double now = offset() / (scale == 0 ? 1 : scale);
  return std::max(0.0, axis(shown.min) + now - axis(inside.min)) * scale;
}

void ScrollView::moveTo(double to) {
  const double clamped = std::clamp(to, minOffset(), std::max(minOffset(), maxOffset()));
  const Vec2 along = direction == Direction::Vertical ? Vec2{0, 1} : Vec2{1, 0};
  const double scale = scaleAlong(object(), direction == Direction::Vertical);
  if (clamped != to) velocity_ = 0;
  object().setPosition(object().position() + along * (clamped - offset()));
  if (Panel* panel = get<Panel>(); panel && scale != 0) panel->clipOffset = clipHome_ - along * (clamped / scale);
}

void ScrollView::scrollTo(double to) {
  velocity_ = 0;
  moveTo(to);
}

void ScrollView::scrollToEnd() { scrollTo(direction == Direction::Vertical ? maxOffset() : minOffset()); }

void ScrollView::scrollToShow(const Object& item) {
  const std::optional<Rect> box = widgetBounds(item, object());
  if (!box) return;
  const Rect shown = window();
  const double scale = scaleAlong(object(), direction == Direction::Vertical);
  double to = offset();
  // Past the window's low edge the content moves up (or right), past the high edge down (or left).
  if (axis(box->min) < axis(shown.min)) to += (axis(shown.min) - axis(box->min)) * scale;
  if (axis(box->max) > axis(shown.max)) to -= (axis(box->max) - axis(shown.max)) * scale;
  scrollTo(to);
}

void ScrollView::onPress(bool down) {
  held_ = down;
  if (down) velocity_ = 0, dragged_ = 0, movedInFrame_ = 0;
  if (!down && !inertia) velocity_ = 0;
}

void ScrollView::onDrag(Vec2 delta) {
  PointerEvents& events = pointerEventsOf(world());
  dragged_ += std::abs(axis(delta));
  if (dragged_ > kDragSlop) events.cancelClick();
  const Vec2 moved = delta * events.unitsPerPixel();
  const Object* above = object().parent();
  const double along = axis(above ? above->worldTransform().inverse().direction(moved) : moved);
  movedInFrame_ += along;
  moveTo(offset() + along);
}

void ScrollView::onScroll(double lines) {
  const double earlier = direction == Direction::Vertical ? -1 : 1;
  scrollTo(offset() + earlier * lines * wheelStep);
}

void ScrollView::onFrame() {
  const double seconds = world().frameSeconds();
  if (seconds > 0) {
    if (held_) {
      velocity_ = kSpeedWeight * movedInFrame_ / seconds + (1 - kSpeedWeight) * velocity_;
    } else if (velocity_ != 0 && inertia) {
      moveTo(offset() + velocity_ * seconds);
      velocity_ *= std::exp(-kDeceleration * seconds);
    } else {
      moveTo(offset());  // back within the content when it shrank
    }
    if (!held_ && std::abs(velocity_) < kStoppedSpeed) velocity_ = 0;
  }
  movedInFrame_ = 0;
  showOnBar();
}

void ScrollView::showOnBar() {
  Slider* slider = bar.get();
  if (!slider) return;
  const double low = minOffset(), high = maxOffset();
  slider->object().setActive(high > low);
  if (high <= low) return;
  // The thumb stands where the window does: a vertical bar's value grows upwards, so its top (1) is the top of
  // the list; a horizontal one's left (0) is the start of a row.
  if (shownOnBar_ >= 0 && slider->value() != shownOnBar_) scrollTo(high - slider->value() * (high - low));
  const double at = (high - offset()) / (high - low);
  if (at != slider->value()) slider->setValue(at);
  shownOnBar_ = slider->value();
}

void ScrollDragArea::onPress(bool down) {
  if (ScrollView* view = scrollView.get()) view->onPress(down);
}
void ScrollDragArea::onDrag(Vec2 delta) {
  if (ScrollView* view = scrollView.get()) view->onDrag(delta);
}
void ScrollDragArea::onScroll(double lines) {
  if (ScrollView* view = scrollView.get()) view->onScroll(lines);
}

void scrollIntoView(const Object& item) {
  for (Object* above = item.parent(); above; above = above->parent())
    if (ScrollView* view = above->get<ScrollView>()) view->scrollToShow(item);
}

ENGINE_COMPONENT(ScrollView);
ENGINE_COMPONENT(ScrollDragArea);

}  // namespace engine::widgets
