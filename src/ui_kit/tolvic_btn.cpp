/*
 * Drives a button that answers a press either with a second picture or with tint and scale,
 * depending on whether pressed names a sprite; the text colour can change in both cases. onWake
 * records the resting look, onPress(true) applies the pressed one, and release() restores it after
 * a lift, a drag away or a drag out. Focus and the disabled state outlast a press, so release()
 * works out the resting colour and alpha from them. Clicks go through onClick, which checks its
 * guards and locks before sending.
 */
#include "ui_kit/tolvic_btn.h"

#include "engine/scene/object.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

using engine::physics::BoxCollider;
using engine::widgets::Label;
using engine::widgets::Sprite;

void TolvicBtn::describe(engine::ComponentClass<TolvicBtn> c) {
  c.field("target", &TolvicBtn::target).field("message", &TolvicBtn::message).field("IsButton", &TolvicBtn::IsButton);
  c.field("ButtonSize", &TolvicBtn::ButtonSize).field("Disabled", &TolvicBtn::Disabled);
  c.field("boxcollider", &TolvicBtn::boxcollider).field("ui2DSprite", &TolvicBtn::ui2DSprite);
  c.field("pressed", &TolvicBtn::pressed).field("normal", &TolvicBtn::normal).field("scale", &TolvicBtn::scale);
  c.field("focus", &TolvicBtn::focus).field("originColor", &TolvicBtn::originColor);
  c.field("focusedColor", &TolvicBtn::focusedColor).field("pressedColor", &TolvicBtn::pressedColor);
  c.field("scalerate", &TolvicBtn::scalerate).field("duration", &TolvicBtn::duration);
  c.field("ChangeTextColor", &TolvicBtn::ChangeTextColor).field("ChangeImageColor", &TolvicBtn::ChangeImageColor);
  c.field("label", &TolvicBtn::label).field("changedColor", &TolvicBtn::changedColor);
  c.field("originalColor", &TolvicBtn::originalColor).field("soundOn", &TolvicBtn::soundOn);
  c.field("alphaOndisable", &TolvicBtn::alphaOndisable).field("stopClick", &TolvicBtn::stopClick);
  c.field("pressTime", &TolvicBtn::pressTime).field("longPressTriggered", &TolvicBtn::longPressTriggered);
  c.field("longPressEnable", &TolvicBtn::longPressEnable);
}

void TolvicBtn::onWake() {
  // A collider or sprite set in the template is kept; the lookup only fills a gap. The label below
  // is looked up regardless.
  if (!boxcollider) boxcollider = get<BoxCollider>();
  if (!ui2DSprite) ui2DSprite = get<Sprite>();
  // The resting picture is taken from the sprite itself, so a template needs to name just the
  // pressed one. Without a pressed picture there is nothing to swap back, and normal stays as it
  // was.
  if (IsButton && !pressed.empty() && ui2DSprite) normal = ui2DSprite->spriteName();
  if (IsButton) scale = object().scale();
  // Replaces any originColor from the template with the sprite's present colour, which
  // SetFocus(false) and release() return to.
  if (ui2DSprite) originColor = ui2DSprite->color;
  label = object().getInChildren<Label>(true);
  if (label) originalColor = label->color;
}

void TolvicBtn::setDisable(bool disable) {
  Disabled = disable;
  if (!boxcollider) boxcollider = get<BoxCollider>();
  if (boxcollider) boxcollider->setEnabled(!Disabled);
  if (!ui2DSprite) ui2DSprite = get<Sprite>();
  // With alphaOndisable off, restAlpha() gives the alpha of an enabled button, so disabling stops
  // the collider without dimming the picture.
  if (ui2DSprite) ui2DSprite->setAlpha(restAlpha());
}

void TolvicBtn::SetFocus(bool focused) {
  focus = focused;
  if (ui2DSprite) ui2DSprite->color = focus ? focusedColor : originColor;
}

void TolvicBtn::onPress(bool down) {
  if (!IsButton) return;
  longPressTriggered = false;
  // The look returns as soon as the finger lifts, with no delay as in PlainBtn.
  if (!down) return release();
  beginPress();
  if (label && ChangeTextColor) label->color = changedColor;
  // A pressed picture takes the place of both image tint and scaling, even when ChangeImageColor
  // or ButtonSize is set. release() branches on the same test, so pressed must not change between
  // empty and filled during a press.
  if (pressed.empty()) {
    if (ui2DSprite && ChangeImageColor) ui2DSprite->color = pressedColor;
    if (ButtonSize) scaleUp();
  } else {
    showSprite(pressed);
  }
}

void TolvicBtn::onDrag(engine::Vec2) {
  if (IsButton && draggedAway()) release();
}

void TolvicBtn::release() {
  longPressTriggered = false;
  pressTime = 0;
  if (label && ChangeTextColor) label->color = originalColor;
  if (pressed.empty()) {
    if (ui2DSprite && ChangeImageColor) {
      // A focused button goes back to its focus colour, not to the plain one.
      ui2DSprite->color = focus ? focusedColor : originColor;
      // Set after the colour, which carries its own alpha. A button disabled while held thus comes
      // back dimmed instead of at full strength.
      ui2DSprite->setAlpha(restAlpha());
    }
    if (ButtonSize) scaleBack();
  } else if (ui2DSprite) {
    showSprite(normal);
    ui2DSprite->setAlpha(restAlpha());
  }
}

void TolvicBtn::onClick() {
  pressTime = 0;
  // A button without a target stops here, before the lock and the sound; PlainBtn makes no such
  // test.
  if (longPressTriggered || Disabled || !target || !IsButton || stopClick) return;
  // Locked before sending, so the lock already holds while the target handles the click.
  lockClick();
  // A button with a pressed picture, and any click while the game is frozen, goes without the sound.
  if (gameRunning(world()) && pressed.empty())
    sendEvent();
  else
    sendMessage();
}

ENGINE_COMPONENT(TolvicBtn);

}  // namespace quelbrine::ui_kit
