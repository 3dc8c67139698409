#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace quelbrine::ui_kit {

// A kit label's template text, a Korean source, shown in the chosen language once when the label wakes. What code
// writes on the label later stays as written; a change of language reloads the scene, and with it the label.
class KitText final : public engine::Component {
 public:
  static void describe(engine::ComponentClass<KitText>) {}

 protected:
  void onWake() override;
};

}  // namespace quelbrine::ui_kit
