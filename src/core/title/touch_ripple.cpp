/*
 * On each enabling it ends the tweens still running on the ring and its widget before it resets
 * scale and alpha, so that an old tween cannot disturb the new one.
 */
#include "core/title/touch_ripple.h"

#include "engine/scene/object.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/widget.h"

namespace quelbrine {

ENGINE_COMPONENT(TouchRipple);

void TouchRipple::onEnable() {
  engine::Object& ring = object();
  engine::tween::kill(ring);
  ring.setScale(kStartScale);
  engine::tween::scale(ring, {kEndScale, kEndScale}, kSeconds);
  if (auto* face = ring.get<engine::widgets::Widget>()) {
    engine::tween::kill(*face);
    face->setAlpha(kStartAlpha);
    engine::tween::fade(*face, 0, kSeconds);
  }
}

}  // namespace quelbrine
