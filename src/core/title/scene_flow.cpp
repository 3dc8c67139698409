/*
 * Switches the ripple off and on again, so that its enabling code runs anew and a second touch
 * restarts a ripple still in progress.
 */
#include "core/title/scene_flow.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/pointer_events.h"

namespace quelbrine {

void showRipple(engine::Object* ripple, engine::Vec2 pixel) {
  if (!ripple) return;
  ripple->setActive(false);
  ripple->setActive(true);
  ripple->setWorldPosition(engine::widgets::pointerEventsOf(ripple->world()).worldAt(pixel));
}

}  // namespace quelbrine
