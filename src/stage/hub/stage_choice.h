#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"

namespace quelbrine {

// The stage information popup: the player picks any stage from 1 to the best on a slider and switches repeat
// battle; the choice restarts the scene at sub-stage 1 of that stage. It also takes down the tips of the stage
// choice, the boss button and the skill once each has been used on this device.
class StageChoice : public engine::Component {
 public:
  engine::Handle<engine::Object> StagePopup;
  engine::Handle<engine::Object> stageTip, bossTip, skillTip;
  std::int64_t t_stage = 1;

  static void describe(engine::ComponentClass<StageChoice> c);

  void InfoClick(engine::Object* g);
  void sliderNoiify(engine::Object* slider);
  void stageRepeat(engine::Object* sender);
  void stageOK(engine::Object* sender);

 protected:
  void onStart() override;
};

// The stage a slider value from 0 to 1 picks between 1 and the best stage.
std::int64_t stageOnSlider(double value, std::int64_t maxstage);

}  // namespace quelbrine
