#include "ui_kit/kit_button.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

namespace {
// Repeats come faster the longer the button is held.
constexpr double kSlowHeld = 0.5, kSlowRepeat = 0.2;
constexpr double kMiddleHeld = 1.0, kMiddleRepeat = 0.1;
constexpr double kFastRepeat = 0.05;
}  // namespace

void KitButton::sendEvent() {
  if (soundOn) playButtonSound(world());
  if (target && !Disabled) sendMessage();
}

void KitButton::sendMessage() { sendKitMessage(target, message, object()); }

void KitButton::beginPress() {
  pressTime = world().clocks().realTime();
  if (longPressEnable) startRoutine(longPressChain(kFirstRepeatSeconds));
}

// Each press starts a chain of its own; a chain ends at the first wake-up that finds the button released.
engine::Routine KitButton::longPressChain(double wait) {
  for (;;) {
    co_await engine::waitSeconds(wait);
    if (pressTime == 0) co_return;
    longPressTriggered = true;
    sendEvent();
    // In whole nanoseconds, so that a press held exactly 0.5 s counts as held 0.5 s.
    const engine::Clocks& clocks = world().clocks();
    const double held = engine::Clocks::seconds(clocks.realNanoseconds() - engine::Clocks::nanoseconds(pressTime));
    wait = held < kSlowHeld ? kSlowRepeat : held < kMiddleHeld ? kMiddleRepeat : kFastRepeat;
  }
}

void KitButton::lockClick() {
  stopClick = true;
  engine::tween::wait(object(), kClickLockSeconds).independent(true).onComplete([this] { stopClick = false; });
}

engine::Object& KitButton::scaledObject() const { return ui2DSprite ? ui2DSprite->object() : object(); }

void KitButton::scaleUp() {
  engine::tween::scale(scaledObject(), scale * static_cast<double>(scalerate), secondsOf(duration))
      .ease(engine::Ease::OutBounce);
}

void KitButton::scaleBack() { engine::tween::scale(scaledObject(), scale, secondsOf(duration)); }

void KitButton::showSprite(const std::string& name) {
  if (ui2DSprite) ui2DSprite->setSpriteName(name);
}

bool KitButton::draggedAway() const { return engine::widgets::pointerEventsOf(world()).hovered() != &object(); }

}  // namespace quelbrine::ui_kit
