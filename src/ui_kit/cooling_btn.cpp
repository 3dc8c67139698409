/*
 * Keeps a button's readiness in the fill of its dial: a use empties the dial, sends the message
 * and starts a repeating tick, and the tick refills the dial until canClick() holds and finish()
 * runs. The fill, not passedTime, decides whether a press is accepted, so a button without a
 * progress sprite reads as ready and finishes at its first tick. The tick and the end of a hold
 * are invoked by name, so describe() has to register them under the same two constants.
 */
#include "ui_kit/cooling_btn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/object.h"
#include "engine/tween/tweening.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

using engine::physics::BoxCollider;
using engine::widgets::Sprite;

namespace {
constexpr const char* kTick = "updateCooltime";
constexpr const char* kHoldEnd = "OnDragOut";
}  // namespace

void CoolingBtn::describe(engine::ComponentClass<CoolingBtn> c) {
  c.field("target", &CoolingBtn::target).field("progress", &CoolingBtn::progress).field("cover", &CoolingBtn::cover);
  c.field("cooltimeLabel", &CoolingBtn::cooltimeLabel).field("soundfile", &CoolingBtn::soundfile);
  c.field("Disabled", &CoolingBtn::Disabled).field("boxcollider", &CoolingBtn::boxcollider);
  c.field("message", &CoolingBtn::message).field("coolDone", &CoolingBtn::coolDone);
  c.field("duration", &CoolingBtn::duration).field("cooltime", &CoolingBtn::cooltime);
  c.field("passedTime", &CoolingBtn::passedTime).field("ChangeProgressColor", &CoolingBtn::ChangeProgressColor);
  c.field("changedColor", &CoolingBtn::changedColor).field("soundOn", &CoolingBtn::soundOn);
  c.field("updateTime", &CoolingBtn::updateTime).field("speed", &CoolingBtn::speed);
  c.message(kTick, &CoolingBtn::updateCooltime).message(kHoldEnd, &CoolingBtn::OnDragOut);
}

void CoolingBtn::onWake() {
  boxcollider = object().getInChildren<BoxCollider>(true);
  if (const engine::Object* child = object().child("cover"))
    if (Sprite* found = child->get<Sprite>()) cover = *found;
  // An empty soundfile leaves btn_sound as it is, and playUseSound() falls back to the kit's
  // button sound while that is empty.
  if (!soundfile.empty()) btn_sound = "Sounds/" + soundfile;
  setLabelAlpha(0);
}

double CoolingBtn::fillAmount() const { return progress ? progress->fillAmount : 1; }

void CoolingBtn::setFillAmount(double amount) {
  // NaN would pass through std::clamp and then fail the comparison in canClick(), leaving the
  // button unready, so it counts as full.
  const double clamped = std::isnan(amount) ? 1 : std::clamp(amount, 0.0, 1.0);
  if (progress && progress->fillAmount != clamped) progress->fillAmount = clamped;
}

void CoolingBtn::coolDown(float done) {
  done = std::clamp(done, 0.0f, 1.0f);
  setCoverAlpha(kCoolingCoverAlpha);
  setFillAmount(done);
  // The tick goes on from here: done 0.25 with a cooltime of 10 gives 2.5. With done 1 the first
  // tick finishes and sends coolDone.
  passedTime = done * cooltime;
  setLabelAlpha(1);
  restartTick();
}

void CoolingBtn::clearCooldown() {
  passedTime = 0;
  setCoverAlpha(1);
  setFillAmount(1);
  tintReady();
  engine::tween::kill(object());
  setLabelAlpha(0);
  // finish() is reached from the tick, so stopping the tick is what holds back coolDone and the
  // repeat.
  cancelInvoke(kTick);
}

void CoolingBtn::ForceBtnClick() {
  if (!canClick() || !object().activeInHierarchy() || Disabled) return;
  if (gameRunning(world()))
    use();
  else
    sendIfAllowed(message);
  playUseSound();
}

void CoolingBtn::setDisable(bool disable) {
  Disabled = disable;
  // Both lookups repeat those of onWake(), so the call also works on a button that has not woken
  // yet. A running cool-down keeps ticking while disabled.
  if (!boxcollider) boxcollider = object().getInChildren<BoxCollider>(true);
  if (boxcollider) boxcollider->setEnabled(!Disabled);
  if (!cover)
    if (const engine::Object* child = object().child("cover"))
      if (Sprite* found = child->get<Sprite>()) cover = *found;
  const float alpha = Disabled ? 0.0f : 1.0f;
  setCoverAlpha(alpha);
  if (progress) progress->setAlpha(alpha);
}

void CoolingBtn::onPress(bool down) {
  if (!Disabled && canClick()) {
    if (down) {
      pressDown();
    } else if (gameRunning(world())) {
      cancelInvoke(kHoldEnd);
      invoke(kHoldEnd, std::max(0.0, secondsOf(duration - kReleaseLead)));
    } else {
      Btn_preessed = false;
    }
  }
  // Set even when the press was refused, so a finger put down during the cool-down is remembered
  // and finish() can use the button for it.
  Btn_preessed = down;
}

void CoolingBtn::onDrag(engine::Vec2) {
  if (engine::widgets::pointerEventsOf(world()).hovered() == &object())
    onPress(true);
  else
    Btn_preessed = false;
}

void CoolingBtn::pressDown() {
  // While the game is frozen a use only sends its message; the cool-down waits for a use while it runs.
  if (gameRunning(world()) && object().activeInHierarchy())
    use();
  else
    sendIfAllowed(message);
  playUseSound();
}

void CoolingBtn::use() {
  setCoverAlpha(kCoolingCoverAlpha);
  setFillAmount(0);
  setLabelAlpha(1);
  passedTime = 0;
  restartTick();
  // Sent last, so that a receiver that calls coolDown() or clearCooldown() on this button is not
  // overwritten by the steps above.
  sendIfAllowed(message);
}

void CoolingBtn::updateCooltime() {
  if (cooltime >= passedTime) {
    // With the defaults each tick adds 0.1 of 10 seconds, a hundredth of the dial; speed 2 needs
    // about half the ticks. A cooltime of 0 fills the dial at once.
    passedTime += updateTime * speed;
    setFillAmount(cooltime > 0 ? passedTime / cooltime : 1);
  }
  if (canClick()) finish();
  if (cooltimeLabel) {
    // Taken from the clamped fill, since passedTime may overshoot cooltime and would give a
    // negative rest. Fill 0.25 of 10 seconds shows 7.5.
    const float left = cooltime - cooltime * static_cast<float>(fillAmount());
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(left));
    cooltimeLabel->setText(text);
  }
}

void CoolingBtn::finish() {
  setLabelAlpha(0);
  cancelInvoke(kTick);
  tintReady();
  if (progress) progress->setAlpha(Disabled ? 0.0f : 1.0f);
  // A cool-down can end while the button is disabled: the dial then stays hidden, the cover shows
  // faintly and sendIfAllowed() drops coolDone.
  setCoverAlpha(Disabled ? kDisabledReadyCoverAlpha : 1.0f);
  sendIfAllowed(coolDone);
  // Has to come last: the repeat may empty the dial and start a new tick, which the steps above
  // would undo.
  if (Btn_preessed) onPress(true);
}

void CoolingBtn::restartTick() {
  // Cancelled first so that a restart does not leave an earlier tick running beside the new one.
  cancelInvoke(kTick);
  invokeRepeating(kTick, secondsOf(updateTime), secondsOf(updateTime));
}

void CoolingBtn::playUseSound() {
  if (!soundOn) return;
  if (btn_sound.empty())
    playButtonSound(world());
  else
    playEffectSound(world(), btn_sound);
}

void CoolingBtn::sendIfAllowed(const std::string& name) {
  if (!Disabled && !name.empty()) sendKitMessage(target, name, object());
}

void CoolingBtn::tintReady() {
  if (ChangeProgressColor && progress) progress->color = changedColor;
}

void CoolingBtn::setCoverAlpha(float alpha) {
  if (cover) cover->setAlpha(alpha);
}

void CoolingBtn::setLabelAlpha(float alpha) {
  if (cooltimeLabel) cooltimeLabel->setAlpha(alpha);
}

ENGINE_COMPONENT(CoolingBtn);

}  // namespace quelbrine::ui_kit
