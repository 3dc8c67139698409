/*
 * Runs a dialog from button press to closing, and freezes and restores the game around it. A press
 * reaches a handler by kit message; the handler runs the opener's callback and then tries to
 * close, which hides the object. timePause starts a delayed freeze, freezeNow carries it out and
 * records the stopped skeletons in a list shared through the world, and timeReStart undoes it,
 * also from onDisable. The last functions pick and close the popup in front.
 */
#include "ui_kit/ui_popup.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "engine/widgets/panel.h"
#include "ui_kit/game_freeze.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

namespace {
constexpr int kBackKeyFloor = -100;
}

void UIPopup::describe(engine::ComponentClass<UIPopup> c) {
  c.field("yesButton", &UIPopup::yesButton).field("noButton", &UIPopup::noButton);
  c.field("closeButton", &UIPopup::closeButton).field("objectdestoy", &UIPopup::objectdestoy);
  c.field("restoretimer", &UIPopup::restoretimer).field("oldSkeletontimescale", &UIPopup::oldSkeletontimescale);
  c.message("onYesClicked", &UIPopup::onYesClicked).message("onNoClicked", &UIPopup::onNoClicked);
  c.message("onCloseClicked", &UIPopup::onCloseClicked);
}

// The buttons report to the popup by kit message, whatever target and message their template gave them.
void UIPopup::onWake() {
  const auto wire = [this](const engine::Handle<KitButton>& button, const char* handler) {
    if (!button) return;
    button->target = object();
    button->message = handler;
  };
  wire(yesButton, "onYesClicked");
  wire(noButton, "onNoClicked");
  wire(closeButton, "onCloseClicked");
}

void UIPopup::onYesClicked(engine::Object*) {
  if (OnYesCallback) OnYesCallback(object());
  close();
}

void UIPopup::onNoClicked(engine::Object*) {
  if (OnNoCallback) OnNoCallback(object());
  close();
}

void UIPopup::onCloseClicked(engine::Object*) {
  if (OnCloseCallback) OnCloseCallback(object());
  close();
}

void UIPopup::close() {
  // The button's callback has already run by now, so a veto keeps the popup on screen but doesn't
  // undo what that callback did.
  if (checkBeforeCloseCallback && checkBeforeCloseCallback()) return;
  object().setActive(false);
  if (objectdestoy) object().destroy(kDestroyDelay);
}

void UIPopup::timePause(float skeletonSpeed) {
  oldSkeletontimescale = skeletonSpeed;
  if (!gameRunning(world())) return;
  freezePending_ = true;
  // Each request takes a new number: of two calls within 0.2 s, the first timer holds 1, finds 2
  // and does nothing, so the game freezes once, on the later timer.
  const int ticket = ++freezeTicket_;
  engine::tween::wait(object(), kFreezeDelay).independent(true).onComplete([this, ticket] {
    if (ticket == freezeTicket_) freezeNow();
  });
}

void UIPopup::freezeNow() {
  freezePending_ = false;
  allSkeletons = activeSkeletons(world());
  setSpeeds(allSkeletons, 0);
  frozenSkeletonsOf(world()) = {allSkeletons, oldSkeletontimescale};
  setGameTimeScale(world(), 0);
}

void UIPopup::timeReStart() {
  setGameTimeScale(world(), 1);
  // Skeletons another popup froze start again too, at the speed that popup was given.
  FrozenSkeletons& frozen = frozenSkeletonsOf(world());
  setSpeeds(frozen.skeletons, frozen.speed);
  frozen = {};
  // Comes last, so a skeleton in both lists ends at the speed given to this popup.
  setSpeeds(allSkeletons, oldSkeletontimescale);
}

void UIPopup::onDisable() {
  if (!restoretimer) return;
  if (freezePending_) {
    freezePending_ = false;
    // The timer itself isn't cancelled here; raising the number makes its completion do nothing,
    // so a popup closed early can't freeze the game afterwards.
    ++freezeTicket_;
  }
  if (world().clocks().timeScale() == 0) timeReStart();
}

UIPopup* topmostPopup(engine::World& world) {
  const engine::view::Camera* camera = engine::view::Camera::main(world);
  if (!camera) return nullptr;
  UIPopup* best = nullptr;
  int bestDepth = kBackKeyFloor;
  for (UIPopup* popup : camera->object().getAllInChildren<UIPopup>()) {
    const auto* panel = popup->get<engine::widgets::Panel>();
    if (popup->activeAndEnabled() && panel && panel->depth > bestDepth) {
      best = popup;
      bestDepth = panel->depth;
    }
  }
  return best;
}

bool closeTopmostPopup(engine::World& world) {
  UIPopup* popup = topmostPopup(world);
  if (popup) popup->onCloseClicked(nullptr);
  // True means a popup was found, not that it closed: the opener's veto still applies.
  return popup != nullptr;
}

ENGINE_COMPONENT(UIPopup);

}  // namespace quelbrine::ui_kit
