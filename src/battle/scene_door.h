#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace quelbrine {

// A button's way into a mode that takes no entry: its click fades over to the scene `scene`.
class SceneDoor : public engine::Component {
 public:
  std::string scene;

  static void describe(engine::ComponentClass<SceneDoor> c) {
    c.field("scene", &SceneDoor::scene).message("OnClick", &SceneDoor::OnClick);
  }

  void OnClick(engine::Object* sender);
};

}  // namespace quelbrine
