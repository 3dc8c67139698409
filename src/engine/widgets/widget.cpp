#include "engine/widgets/widget.h"

#include <limits>

#include "engine/scene/object.h"
#include "engine/widgets/panel.h"

namespace engine::widgets {

namespace {
Panel* nearestPanel(Object* from) {
  for (Object* object = from; object; object = object->parent())
    if (Panel* panel = object->get<Panel>()) return panel;
  return nullptr;
}
}  // namespace

Panel* Widget::panel() const { return nearestPanel(&object()); }

Panel* Panel::outer() const { return object().parent() ? nearestPanel(object().parent()) : nullptr; }

float Panel::finalAlpha() const {
  float result = alpha;
  for (const Panel* around = outer(); around; around = around->outer()) result *= around->alpha;
  return result;
}

bool Panel::clips() const {
  for (const Panel* panel = this; panel; panel = panel->outer())
    if (panel->clipping) return true;
  return false;
}

namespace {
// Drawn, a clipping panel's window follows what carries it as that is drawn (the camera between two steps), but
// its own place now, which its clip offset was set against when it scrolled.
Affine placeOf(const Object& object, bool drawn) {
  if (!drawn || !object.parent()) return object.worldTransform();
  return object.parent()->interpolatedWorldTransform() * object.localTransform();
}
}  // namespace

Rect Panel::worldClip(bool drawn) const {
  constexpr double kEverywhere = std::numeric_limits<double>::max() / 4;
  Rect clip{{-kEverywhere, -kEverywhere}, {kEverywhere, kEverywhere}};
  for (const Panel* panel = this; panel; panel = panel->outer())
    if (panel->clipping)
      clip = clip.intersected(placeOf(panel->object(), drawn) * Rect::around(panel->clipOffset, panel->clipSize));
  return clip;
}

ENGINE_COMPONENT(Widget);
ENGINE_COMPONENT(Panel);

}  // namespace engine::widgets
