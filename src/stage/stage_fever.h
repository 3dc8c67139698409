#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "ui_kit/cooling_btn.h"

namespace quelbrine {

// The fever of the main stage, beside its controller: twice the hero's attacks for 20 s, the aura shown, then a
// cool-down of the button after which its badge says that the fever can be used again.
class StageFever : public engine::Component {
 public:
  engine::Handle<ui_kit::CoolingBtn> feverBtn;
  engine::Handle<engine::Object> newFever;  // the badge

  static constexpr double kFeverSeconds = 20;

  static void describe(engine::ComponentClass<StageFever> c);

  void FeverClick(engine::Object* sender);
  void FeverDone(engine::Object* sender);

 private:
  void endFever();
};

}  // namespace quelbrine
