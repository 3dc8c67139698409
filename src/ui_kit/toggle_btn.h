/*
 * Declares a pointer handler built around one number, toggleIdx, which setImage() turns into a
 * picture. A click is reported in two ways, by the named message to target and by
 * OnToggleCallback.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/sprite.h"

namespace quelbrine::ui_kit {

using OnToggleClick = std::function<void(engine::Object&)>;

// A button that cycles through state pictures and reports each click.
class ToggleBtn : public engine::Component, public engine::widgets::PointerHandler {
 public:
  engine::Handle<engine::Object> target;
  std::string message = "OnClick";
  OnToggleClick OnToggleCallback;
  bool Disabled = false;
  engine::Handle<engine::physics::BoxCollider> boxcollider;
  engine::Handle<engine::widgets::Sprite> ui2DSprite;
  std::vector<std::string> Images;  // sprite names, one a state
  // When false, a click is reported but the index stays, leaving the receiver to settle the state
  // with setChecked().
  bool CheckChangedForClick = true;
  bool soundOn = true;
  int toggleIdx = 0;
  // May exceed the number of Images: with 3 states and 2 pictures, state 2 keeps the picture of
  // state 1.
  int toggleCount = 0;  // 0: as many as Images

  static void describe(engine::ComponentClass<ToggleBtn> c);

  void setImage();
  void setChecked(int index);
  void setDisable(bool disable);

  void onClick() override;

 protected:
  // Each activation draws the picture again, which picks up a toggleIdx changed directly in the
  // meantime.
  void onEnable() override { setImage(); }
  void onStart() override;

 private:
  void setImagesText(std::string names);
};

}  // namespace quelbrine::ui_kit
