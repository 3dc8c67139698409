/*
 * Moves its object's x a share of the way toward the followed unit on each physics step, leaving y
 * alone.
 */
#include "battle/camera_follow.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/clocks.h"

namespace quelbrine {

ENGINE_COMPONENT(CameraFollow);

void CameraFollow::followStep(double seconds) {
  if (!player || !follow) return;
  const double x = player->position().x;
  if (x < waitLeftOf) return;
  if (pace) xSmooth = paceFactor * pace();
  // A rate of 2 over 0.02 s gives a share of 0.04; the cap at 1 stops a long step from
  // overshooting.
  const double share = std::clamp(static_cast<double>(xSmooth) * seconds, 0.0, 1.0);
  const engine::Vec2 at = object().position();
  object().setPosition({at.x + (x - at.x) * share + cameraOffset, at.y});
}

void CameraFollow::onStep() { followStep(engine::kStepSeconds); }

}  // namespace quelbrine
