#pragma once

#include <string>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/sprite.h"

namespace quelbrine::ui_kit {

// What the two press buttons share: the kit message, the long-press chain, the click lock, the bounce scale and
// the pictures and colours they swap. Each button lists these fields in its own order and keeps its own defaults.
class KitButton : public engine::Component, public engine::widgets::PointerHandler {
 public:
  static constexpr double kClickLockSeconds = 0.2;
  static constexpr double kFirstRepeatSeconds = 0.5;
  static constexpr float kDisabledAlpha = 0.5f;

  engine::Handle<engine::Object> target;
  std::string message = "OnClick";
  bool Disabled = false;
  engine::Handle<engine::physics::BoxCollider> boxcollider;
  engine::Handle<engine::widgets::Sprite> ui2DSprite;
  engine::Handle<engine::widgets::Label> label;
  std::string pressed;  // sprite name; empty: none
  std::string normal;
  engine::Vec2 scale{1, 1};
  float scalerate = 1;
  float duration = 0.1f;
  bool ButtonSize = false;
  bool ChangeTextColor = false;
  engine::Color changedColor;
  engine::Color originalColor;
  bool soundOn = true;
  bool stopClick = false;
  double pressTime = 0;
  bool longPressTriggered = false;
  bool longPressEnable = false;

  // The button sound when `soundOn`, then the kit message when there is a target and the button is not disabled.
  void sendEvent();

 protected:
  void sendMessage();
  // Holds the press from now on and, with `longPressEnable`, starts a chain of repeats.
  void beginPress();
  // The click lock: set now, lifted 0.2 s later on the tween clock, so it waits while the game is frozen.
  void lockClick();
  engine::Object& scaledObject() const;
  void scaleUp();
  void scaleBack();
  void showSprite(const std::string& name);
  float disabledAlpha(bool dimmed) const { return dimmed ? kDisabledAlpha : 1.0f; }
  // A drag that left the button releases it.
  bool draggedAway() const;

 private:
  engine::Routine longPressChain(double wait);
};

}  // namespace quelbrine::ui_kit
