/*
 * Drives a button whose press effects add up: text colour, image colour, scale and picture can
 * change in the same press. onWake records the resting look, onPress(true) applies the pressed one
 * and OnDragOut restores the resting one. A lifted finger schedules OnDragOut by name, while a
 * drag away from the button calls it directly. The click is separate: onClick passes its guards,
 * locks further clicks and then sends through the helpers inherited from KitButton.
 */
#include "ui_kit/plain_btn.h"

#include "engine/scene/object.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

using engine::physics::BoxCollider;
using engine::widgets::Label;
using engine::widgets::Sprite;

void PlainBtn::describe(engine::ComponentClass<PlainBtn> c) {
  c.field("target", &PlainBtn::target).field("Disabled", &PlainBtn::Disabled);
  c.field("boxcollider", &PlainBtn::boxcollider).field("message", &PlainBtn::message);
  c.field("pressTime", &PlainBtn::pressTime).field("longPressTriggered", &PlainBtn::longPressTriggered);
  c.field("longPressEnable", &PlainBtn::longPressEnable).field("ChangeTextColor", &PlainBtn::ChangeTextColor);
  c.field("ChangePressImageColor", &PlainBtn::ChangePressImageColor);
  c.field("pressedImageColor", &PlainBtn::pressedImageColor).field("changedColor", &PlainBtn::changedColor);
  c.field("originalColor", &PlainBtn::originalColor).field("originalImageColor", &PlainBtn::originalImageColor);
  c.field("ButtonSize", &PlainBtn::ButtonSize).field("scale", &PlainBtn::scale);
  c.field("scalerate", &PlainBtn::scalerate).field("duration", &PlainBtn::duration);
  c.field("label", &PlainBtn::label).field("ui2DSprite", &PlainBtn::ui2DSprite);
  c.field("pressed", &PlainBtn::pressed).field("normal", &PlainBtn::normal);
  c.field("soundOn", &PlainBtn::soundOn).field("stopClick", &PlainBtn::stopClick);
  // onPress hands this same string to invoke and cancelInvoke, so the name has to change in all
  // three places together.
  c.message("OnDragOut", &PlainBtn::OnDragOut);
}

// The collider, label and sprite found here replace what the template put in those fields. The two
// colours read here are the ones OnDragOut goes back to, so a later change of the resting colour
// has to update them too.
void PlainBtn::onWake() {
  boxcollider = object().getInChildren<BoxCollider>(true);
  if (ButtonSize) scale = object().scale();
  label = object().getInChildren<Label>(true);
  if (label) originalColor = label->color;
  ui2DSprite = get<Sprite>();
  if (ui2DSprite) originalImageColor = ui2DSprite->color;
}

void PlainBtn::setDisable(bool disable) {
  Disabled = disable;
  if (boxcollider) boxcollider->setEnabled(!Disabled);
  setColorDisable(disable);
}

void PlainBtn::setColorDisable(bool disable) {
  const float alpha = disabledAlpha(disable);
  if (label) {
    // The colour goes first because it brings an alpha of its own, which would overwrite the
    // dimmed one if the two steps were swapped.
    label->color = originalColor;
    label->setAlpha(alpha);
  }
  if (ui2DSprite) ui2DSprite->setAlpha(alpha);
}

void PlainBtn::onPress(bool down) {
  if (Disabled) return;
  longPressTriggered = false;
  if (!down) {
    pressTime = 0;
    // While the game is not running, the release is done at once instead of being scheduled.
    if (!gameRunning(world())) return OnDragOut();
    // A release still waiting from an earlier lift is dropped first, so quick taps leave one
    // pending release. With a duration of 0.3, it comes 0.2 s after the last lift.
    cancelInvoke("OnDragOut");
    invoke("OnDragOut", secondsOf(duration - kReleaseLead));
    return;
  }
  beginPress();
  if (ChangeTextColor && label) label->color = changedColor;
  if (ui2DSprite && ChangePressImageColor) ui2DSprite->color = pressedImageColor;
  if (ButtonSize) scaleUp();
  if (!pressed.empty() && ui2DSprite) showSprite(pressed);
}

void PlainBtn::onDrag(engine::Vec2) {
  if (draggedAway()) OnDragOut();
}

void PlainBtn::OnDragOut() {
  longPressTriggered = false;
  pressTime = 0;
  if (Disabled) return;
  if (ChangeTextColor && label) label->color = originalColor;
  if (ChangePressImageColor && ui2DSprite) ui2DSprite->color = originalImageColor;
  if (ButtonSize) scaleBack();
  // onWake does not read normal from the sprite here, as TolvicBtn does, so whatever sets pressed
  // has to set normal as well.
  if (!pressed.empty() && ui2DSprite) showSprite(normal);
}

void PlainBtn::onClick() {
  pressTime = 0;
  if (longPressTriggered || Disabled || stopClick) return;
  // The lock is taken before anything is sent, so it is already in place while the receiver runs.
  lockClick();
  // Only a button that gives under the finger clicks audibly, and only while the game runs.
  if (gameRunning(world()) && ButtonSize)
    sendEvent();
  else
    sendMessage();
}

ENGINE_COMPONENT(PlainBtn);

}  // namespace quelbrine::ui_kit
