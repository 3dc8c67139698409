#pragma once

#include "engine/widgets/widget.h"

namespace app {

// A flat box of the widget's colour: the showcase's backdrop and button faces, which need no atlas.
class Swatch final : public engine::widgets::Widget {
 public:
  static void describe(engine::ComponentClass<Swatch> c) { Widget::describe(c); }

  void paint(engine::render::DrawList& list, const engine::Affine& toView, engine::Color tint) const override;
};

}  // namespace app
