/*
 * Finds the object under each pointer and passes presses, drags, releases, wheel turns and keys to
 * the handler components on it. A press opens a record in touches_, moves update it and the
 * release removes it, so a move or release without a press does nothing. Presses, drags and
 * scrolls also climb to ancestors that hear their children, while clicks, drops and drag-outs stay
 * with one object. Keyboard events go to whatever holds the focus.
 */
#include "engine/widgets/pointer_events.h"

#include <functional>
#include <memory>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/panel.h"

namespace engine::widgets {
namespace {

template <class Handler>
void tell(Object* object, const std::function<void(Handler&)>& event) {
  // Callers may pass null or a destroyed handle's result; the event then goes nowhere.
  if (!object || !object->alive() || !object->activeInHierarchy()) return;
  // Copied first: a handler may destroy the object or add components.
  std::vector<Handle<Component>> receivers;
  for (std::size_t i = 0; i < object->componentCount(); ++i) receivers.emplace_back(object->component(i));
  // Each handle is resolved just before its call, so a component destroyed by an earlier handler
  // is passed over, and one added during the event does not hear it.
  for (const Handle<Component>& receiver : receivers) {
    Component* component = receiver.get();
    if (!component || !component->activeAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) event(*handler);
  }
}

// The object and the objects above it that hear their children's events; `keep` lets the object keep them.
void tellUpwards(Object* object, const std::function<void(PointerHandler&)>& event, bool keep = false) {
  if (!object) return;
  tell<PointerHandler>(object, event);
  bool kept = false;
  // Asked only after the object has heard the event; one handler that keeps drags is enough to
  // stop the climb.
  if (keep) tell<PointerHandler>(object, [&kept](PointerHandler& handler) { kept = kept || handler.keepsDrags(); });
  if (kept) return;
  for (Object* above = object->parent(); above; above = above->parent()) {
    // Taken before the handlers run, because the loop's next step reads `above`, which they may
    // destroy.
    Handle<Object> still = above->handle();
    tell<PointerHandler>(above, [&](PointerHandler& handler) {
      if (handler.hearsChildren()) event(handler);
    });
    if (!still) return;
  }
}

// Window pixels grow downwards, so a move of (3, 5) becomes (3, -5).
Vec2 upwards(Vec2 pixels) { return {pixels.x, -pixels.y}; }

// Whether a point on an object is shown, or cut away by a clipping panel around it.
bool shownAt(const Object& object, Vec2 point) {
  // The nearest panel alone decides and ends the walk. Its clip is taken where it stands now, not
  // at the interpolated place that painting uses.
  for (const Object* around = &object; around; around = around->parent())
    if (const Panel* panel = around->get<Panel>()) return !panel->clips() || panel->worldClip().contains(point);
  return true;
}

std::optional<view::View> mainView(World& world) {
  view::Camera* camera = view::Camera::main(world);
  if (!camera) return std::nullopt;
  view::View seen = camera->view();
  seen.window = view::camerasOf(world).window();
  return seen;
}
}  // namespace

Vec2 PointerEvents::worldAt(Vec2 pixel) const {
  const std::optional<view::View> seen = mainView(world_);
  return seen ? seen->screenToWorld(pixel) : pixel;
}

double PointerEvents::unitsPerPixel() const {
  const std::optional<view::View> seen = mainView(world_);
  return seen ? seen->unitsPerPixel() : 1;
}

Object* PointerEvents::topmostAt(Vec2 pixel) const {
  // Without a camera worldAt returns the pixel itself, which would be tested as if it were a world
  // point.
  if (!view::Camera::main(world_)) return nullptr;
  const Vec2 point = worldAt(pixel);
  Object* best = nullptr;
  DrawRank bestRank;
  for (physics::Collider* collider : physics::contactsOf(world_).at(point)) {
    if (!dynamic_cast<physics::BoxCollider*>(collider) || !collider->activeAndEnabled()) continue;
    if (!shownAt(collider->object(), point)) continue;
    const DrawRank rank = drawRankOf(world_, collider->object());
    // Ranks are equal when one object has two boxes under the point, and either gives the same
    // object.
    if (!best || rank > bestRank) best = &collider->object(), bestRank = rank;
  }
  return best;
}

Object* PointerEvents::hovered() const {
  // The map is sorted by pointer number, so the first entry is the lowest pointer held.
  const auto touch = touches_.begin();
  return touch == touches_.end() ? nullptr : touch->second.hovered.get();
}

void PointerEvents::frame() {
  for (const InputEvent& event : world_.input().events()) {
    if (const auto* press = std::get_if<PointerDown>(&event)) down(press->pointer, press->pixel);
    if (const auto* motion = std::get_if<PointerMove>(&event)) move(motion->pointer, motion->pixel);
    if (const auto* release = std::get_if<PointerUp>(&event)) up(release->pointer, release->pixel);
    if (const auto* turn = std::get_if<Wheel>(&event)) wheel(turn->pixel, turn->lines);
    // Events are handled one by one, so text that follows a press in the same frame goes to the
    // object which that press focused.
    keyboard(event);
  }
}

void PointerEvents::down(int pointer, Vec2 pixel) {
  delivering_ = pointer, eventPixel_ = pixel;
  Object* target = topmostAt(pixel);
  // Recorded before any handler runs, so that cancelClick finds the touch during onPress. A press
  // on nothing is recorded too, with empty handles.
  touches_[pointer] = {target, target, pixel};
  // Focus is dropped before the press is told, so a handler can take it in onPress. Pressing the
  // focused object again keeps its focus.
  if (focused_.get() != target) focus(nullptr);
  tellUpwards(target, [](PointerHandler& handler) { handler.onPress(true); });
}

void PointerEvents::move(int pointer, Vec2 pixel) {
  const auto found = touches_.find(pointer);
  if (found == touches_.end()) return;
  delivering_ = pointer, eventPixel_ = pixel;
  Touch& touch = found->second;
  // Moving from (10, 20) to (13, 15) gives (3, -5) in pixels, told as (3, 5): right and up.
  const Vec2 delta = upwards(pixel - touch.last);
  touch.last = pixel;
  Object* now = topmostAt(pixel);
  if (now != touch.hovered.get()) {
    Object* left = touch.hovered.get();
    // Replaced before the old object is told, so hovered() already gives the new one inside
    // onDragOut.
    touch.hovered = now;
    tell<PointerHandler>(left, [](PointerHandler& handler) { handler.onDragOut(); });
  }
  // Drags go to the object pressed, even after the pointer has left it.
  if (delta.x != 0 || delta.y != 0)
    tellUpwards(
        touch.pressed.get(), [delta](PointerHandler& handler) { handler.onDrag(delta); }, true);
}

void PointerEvents::up(int pointer, Vec2 pixel) {
  if (!touches_.contains(pointer)) return;
  delivering_ = pointer, eventPixel_ = pixel;
  // The release comes first; its handlers may still take the touch over.
  tellUpwards(touches_[pointer].pressed.get(), [](PointerHandler& handler) { handler.onPress(false); });
  const auto found = touches_.find(pointer);
  if (found == touches_.end()) return;
  // Copied after the release was told, so a cancelClick made there still counts, and erased before
  // the click or drop, so hovered() no longer reports this touch.
  const Touch touch = found->second;
  touches_.erase(found);
  Object* pressed = touch.pressed.get();
  Object* under = topmostAt(pixel);
  if (!pressed) return;
  // A cancelled touch that ends over its own object gives neither a click nor a drop.
  if (under == pressed) {
    if (!touch.clickCancelled) tell<PointerHandler>(under, [](PointerHandler& handler) { handler.onClick(); });
    return;
  }
  tell<PointerHandler>(under, [pressed](PointerHandler& handler) { handler.onDrop(*pressed); });
  const Handle<Object> onto = under ? under->handle() : Handle<Object>{};
  // The pressed object is looked up again, since onDrop may have destroyed it.
  tell<PointerHandler>(touch.pressed.get(), [&onto](PointerHandler& handler) { handler.onDropped(onto.get()); });
}

void PointerEvents::cancelClick() {
  const auto found = touches_.find(delivering_);
  if (found == touches_.end() || found->second.clickCancelled) return;
  // Set before the object is told, so a handler that calls cancelClick from onDragOut returns at
  // the check above instead of recursing.
  found->second.clickCancelled = true;
  tell<PointerHandler>(found->second.pressed.get(), [](PointerHandler& handler) { handler.onDragOut(); });
}

void PointerEvents::wheel(Vec2 pixel, double lines) {
  eventPixel_ = pixel;
  tellUpwards(topmostAt(pixel), [lines](PointerHandler& handler) { handler.onScroll(lines); });
}

void PointerEvents::focus(Object* object) {
  if (object == focused_.get()) return;
  Object* previous = focused_.get();
  // Changed before either side is told: both see the new focused(), and asking for the same focus
  // again from a handler does nothing. The old object hears its loss before the new one hears its
  // gain.
  focused_ = object;
  tell<KeyboardHandler>(previous, [](KeyboardHandler& handler) { handler.onFocus(false); });
  tell<KeyboardHandler>(object, [](KeyboardHandler& handler) { handler.onFocus(true); });
}

void PointerEvents::keyboard(const InputEvent& event) {
  Object* target = focused_.get();
  if (!target) return;
  if (const auto* text = std::get_if<TextInput>(&event))
    tell<KeyboardHandler>(target, [text](KeyboardHandler& handler) { handler.onText(text->text); });
  if (const auto* composing = std::get_if<TextComposition>(&event))
    tell<KeyboardHandler>(
        target, [composing](KeyboardHandler& handler) { handler.onComposition(composing->text, composing->cursor); });
  if (const auto* key = std::get_if<KeyDown>(&event))
    tell<KeyboardHandler>(target, [key](KeyboardHandler& handler) { handler.onKey(key->key); });
}

PointerEvents& pointerEventsOf(World& world) {
  if (PointerEvents* events = world.system<PointerEvents>()) return *events;
  PointerEvents& events = world.attach(std::make_unique<PointerEvents>(world));
  // Added only together with the new object; a second stage would deliver each event twice a
  // frame.
  world.addFrameStage(PointerEvents::kStage, [&events] { events.frame(); });
  return events;
}

}  // namespace engine::widgets
