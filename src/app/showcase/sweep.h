#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace app {

// Sweeps the fill of the sprite on its object from empty to full every `period` seconds of engine time, as a
// cool-down refills.
class Sweep final : public engine::Component {
 public:
  double period = 3;

  static void describe(engine::ComponentClass<Sweep> c) { c.field("period", &Sweep::period); }

 protected:
  void onFrame() override;
};

}  // namespace app
