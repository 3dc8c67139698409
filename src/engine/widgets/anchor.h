#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/widget.h"

namespace engine::widgets {

// Where an anchored widget sits along one axis of its target: its low edge at the target's low edge (left or
// bottom), its centre at the centre, its high edge at the high edge, or both edges at the target's with
// `offset` inside them (stretch). None leaves that axis alone.
enum class AnchorSide : std::uint8_t { None, Low, Centre, High, Stretch };

// Keeps the widget on its object at a side of a target widget, or of the screen when there is no target, so
// that it stays in place as the window changes shape. `offset` moves it from there, in units.
class Anchor : public Component {
 public:
  Handle<Object> target;
  AnchorSide horizontal = AnchorSide::Centre;
  AnchorSide vertical = AnchorSide::Centre;
  Vec2 offset{0, 0};
  // How far from the target's centre its sides count, per axis, in units (0: no limit): a widget held to the
  // screen's edge stops there on a wider screen, clear of what stands at that width.
  Vec2 reach{0, 0};

  static void describe(ComponentClass<Anchor> c);

  // Places the widget now; it also happens every frame.
  void update();

 protected:
  void onStart() override { update(); }
  void onFrame() override { update(); }

 private:
  // The target's box in world units.
  Rect targetBox() const;
};

}  // namespace engine::widgets
