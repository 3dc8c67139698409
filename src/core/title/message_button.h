#pragma once

#include <string>

#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/pointer_events.h"

namespace quelbrine {

// A tap on the object's hit area sends `message` to `target`, with the button's object as the argument; a
// pressed button darkens a little. The scenes' own buttons until the kit's button takes their place.
class MessageButton final : public engine::Component, public engine::widgets::PointerHandler {
 public:
  engine::Handle<engine::Object> target;
  std::string message = "OnClick";

  static void describe(engine::ComponentClass<MessageButton> c) {
    c.field("target", &MessageButton::target).field("message", &MessageButton::message);
  }

  void onPress(bool down) override;
  void onClick() override;
};

}  // namespace quelbrine
