#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"

namespace quelbrine {

// Keeps the camera on the unit it follows, every physics step: it closes in on the unit's x at a rate that grows
// with the unit's pace (which already holds the game speed), `cameraOffset` ahead of it.
class CameraFollow : public engine::Component {
 public:
  engine::Handle<engine::Object> player;  // the followed unit
  float cameraOffset = 32;
  bool follow = true;  // off pauses the following
  float xSmooth = 2;
  // xSmooth = paceFactor × pace() at every step; with no pace given it keeps its value.
  float paceFactor = 5;
  std::function<float()> pace;
  // Left of this the unit is still coming in, and the camera waits.
  double waitLeftOf = -320;

  static void describe(engine::ComponentClass<CameraFollow> c) {
    c.field("cameraOffset", &CameraFollow::cameraOffset).field("follow", &CameraFollow::follow);
    c.field("paceFactor", &CameraFollow::paceFactor).field("waitLeftOf", &CameraFollow::waitLeftOf);
  }

  // One follow step over `seconds`.
  void followStep(double seconds);

 protected:
  void onStep() override;
};

}  // namespace quelbrine
