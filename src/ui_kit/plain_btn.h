#pragma once

#include "ui_kit/kit_button.h"

namespace quelbrine::ui_kit {

// The simpler twin of TolvicBtn: label tint, image tint, a larger bounce and the pressed picture all together, and
// a release that comes `duration` − 0.1 s after the finger lifts.
class PlainBtn : public KitButton {
 public:
  static constexpr float kReleaseLead = 0.1f;

  bool ChangePressImageColor = false;
  engine::Color pressedImageColor{1, 0, 0, 1};
  engine::Color originalImageColor;

  PlainBtn() {
    ChangeTextColor = true;
    changedColor = {0, 0.45882353f, 0.99607843f, 1};
    scalerate = 1.1f;
  }

  static void describe(engine::ComponentClass<PlainBtn> c);

  void setDisable(bool disable);
  // Only the look of setDisable.
  void setColorDisable(bool disable);

  void onPress(bool down) override;
  void onClick() override;
  void onDrag(engine::Vec2 delta) override;
  void onDragOut() override { OnDragOut(); }
  // The release, by name so that it can wait.
  void OnDragOut();

 protected:
  void onWake() override;
};

}  // namespace quelbrine::ui_kit
