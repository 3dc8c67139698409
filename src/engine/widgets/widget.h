#pragma once

#include <optional>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace engine::widgets {

class Panel;

// Something drawn in a panel's order: a box of `size` around its object, placed by `pivot` (0..1 from the
// bottom left; the centre by default), tinted by `color`. Panels draw their widgets by `depth`, lowest first;
// equal depths keep their order in the hierarchy.
class Widget : public Component {
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5, 0.5};
  Color color;
  int depth = 0;

  static void describe(ComponentClass<Widget> c) {
    c.field("size", &Widget::size).field("pivot", &Widget::pivot).field("color", &Widget::color);
    c.field("alpha", &Widget::setAlpha).field("depth", &Widget::depth);
  }

  float alpha() const { return color.a; }
  void setAlpha(float alpha) { color.a = alpha; }

  // The box in the object's own units.
  Rect localRect() const { return {-pivot * size, (Vec2{1, 1} - pivot) * size}; }
  // The size it shows at, which layouts measure: `size`, or what it takes when it fits itself to its content.
  virtual Vec2 shownSize() { return size; }
  // Where it shows, in the object's own units.
  virtual Rect shownRect() {
    const Vec2 shown = shownSize();
    return {-pivot * shown, (Vec2{1, 1} - pivot) * shown};
  }
  // The panel that draws it: the nearest on its object or above.
  Panel* panel() const;

  // Writes the widget into the list: `toView` maps its object's space into the view, `tint` is its colour with
  // the panels' alpha applied.
  virtual void paint(render::DrawList& list, const Affine& toView, Color tint) const {
    (void)list, (void)toView, (void)tint;
  }
  // Where, drawn as `paint` would draw it, it covers what lies under it with opaque pixels (view units): the
  // painter leaves out what is drawn before it there. None by default.
  virtual std::optional<Rect> opaqueArea(const Affine& toView, Color tint) const {
    (void)toView, (void)tint;
    return std::nullopt;
  }
};

}  // namespace engine::widgets
