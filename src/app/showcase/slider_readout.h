#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"

namespace app {

// Shows the value of the slider that sends it "OnValueChange" as a percentage on its label.
class SliderReadout final : public engine::Component {
 public:
  engine::Handle<engine::widgets::Label> label;

  static void describe(engine::ComponentClass<SliderReadout> c) {
    c.field("label", &SliderReadout::label);
    c.message("OnValueChange", &SliderReadout::changed);
  }

 private:
  void changed(engine::Object* slider);
};

}  // namespace app
