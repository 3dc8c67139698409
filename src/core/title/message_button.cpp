/*
 * Turns pointer events into a lower alpha on the object's widget while it is held and a message on
 * a click; without a target a click does nothing.
 */
#include "core/title/message_button.h"

#include "engine/scene/object.h"
#include "engine/widgets/widget.h"

namespace quelbrine {
namespace {

constexpr float kPressedShade = 0.8f;

}  // namespace

ENGINE_COMPONENT(MessageButton);

void MessageButton::onPress(bool down) {
  if (auto* face = object().get<engine::widgets::Widget>()) face->setAlpha(down ? kPressedShade : 1.0f);
}

void MessageButton::onClick() {
  if (target) target->send(message, &object());
}

}  // namespace quelbrine
