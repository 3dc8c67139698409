#pragma once

#include "engine/scene/component_class.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/widgets/widget.h"

namespace quelbrine::ui_kit {

// Gives a plain renderer on its object (a skeleton) this widget's place in its panel's order: every update the
// renderer takes the widget's depth. The widget itself draws nothing. Our renderers have no materials, so there is
// nothing to copy per widget: the depth alone places the renderer in the panel's order.
class RendererWidget : public engine::widgets::Widget {
 public:
  bool allowSharedMaterial = false;
  engine::Handle<engine::skeleton::SkeletonAnimation> mRenderer;
  int renderQueue = -1;  // the place last handed over

  static void describe(engine::ComponentClass<RendererWidget> c) {
    Widget::describe(c);
    c.field("allowSharedMaterial", &RendererWidget::allowSharedMaterial);
  }

 protected:
  void onFrame() override;
};

}  // namespace quelbrine::ui_kit
