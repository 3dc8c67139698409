#pragma once

#include "engine/widgets/widget.h"

namespace app {

// Draws the skeleton on its object in its panel's order, so that the showcase shows an animated figure among its
// widgets.
class Figure final : public engine::widgets::Widget {
 public:
  static void describe(engine::ComponentClass<Figure> c) { Widget::describe(c); }

  void paint(engine::render::DrawList& list, const engine::Affine& toView, engine::Color tint) const override;
};

}  // namespace app
