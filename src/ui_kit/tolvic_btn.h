#pragma once

#include "ui_kit/kit_button.h"

namespace quelbrine::ui_kit {

// The main button: press feedback by a sprite swap, or by tint and bounce scale; a focus colour; a long-press
// repeat; the click lock and the click sound.
class TolvicBtn : public KitButton {
 public:
  bool IsButton = true;
  bool focus = false;
  engine::Color originColor;
  engine::Color focusedColor;
  engine::Color pressedColor;
  bool ChangeImageColor = false;
  bool alphaOndisable = true;

  TolvicBtn() {
    ButtonSize = true;
    scalerate = 1.04f;
  }

  static void describe(engine::ComponentClass<TolvicBtn> c);

  void setDisable(bool disable);
  void setEnabled(bool enable) { setDisable(!enable); }
  void SetFocus(bool focused);

  void onPress(bool down) override;
  void onClick() override;
  void onDrag(engine::Vec2 delta) override;
  void onDragOut() override { release(); }

 protected:
  void onWake() override;

 private:
  void release();
  float restAlpha() const { return disabledAlpha(Disabled && alphaOndisable); }
};

}  // namespace quelbrine::ui_kit
