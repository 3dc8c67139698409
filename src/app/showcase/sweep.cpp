/*
 * Derives the sprite's fill from engine time on each frame, keeping no progress of its own.
 */
#include "app/showcase/sweep.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/sprite.h"

namespace app {

void Sweep::onFrame() {
  auto* sprite = object().get<engine::widgets::Sprite>();
  // Written this way round, the test also refuses a NaN period.
  if (!sprite || !(period > 0)) return;
  // At 7 seconds with a period of 3, the remainder is 1 and the fill a third.
  sprite->fillAmount = std::fmod(world().clocks().engineTime(), period) / period;
}

ENGINE_COMPONENT(Sweep);

}  // namespace app
