#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"

namespace app {

// The showcase's two drop surfaces: an item let go over one stays there, centred on it, and the label says
// which one holds it.
class Shelves final : public engine::Component {
 public:
  engine::Handle<engine::widgets::Label> label;

  static void describe(engine::ComponentClass<Shelves> c) {
    c.field("label", &Shelves::label);
    c.message("OnDrop", &Shelves::dropped);
  }

 private:
  void dropped(engine::Object* surface);
};

}  // namespace app
