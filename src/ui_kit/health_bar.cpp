/*
 * Shows a value as two fills that tween from where they stand to the same target at different
 * paces.
 */
#include "ui_kit/health_bar.h"

#include "engine/tween/tweening.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

void HealthBar::describe(engine::ComponentClass<HealthBar> c) {
  c.field("Fore", &HealthBar::Fore).field("Middle", &HealthBar::Middle).field("hpText", &HealthBar::hpText);
  c.field("foreTime", &HealthBar::foreTime).field("middleTime", &HealthBar::middleTime);
}

double HealthBar::fillAmount() const { return Fore ? Fore->fillAmount : 0; }

// From 1 to 0.4 with the default times, the front arrives after 0.3 s, when the linear trailing
// fill has covered a quarter of its way and stands at 0.85.
void HealthBar::setFillAmount(double value) {
  using engine::tween::field;
  if (engine::widgets::Sprite* middle = Middle.get())
    field(*middle, middle->fillAmount, value, secondsOf(middleTime)).ease(engine::Ease::Linear).independent(true);
  if (engine::widgets::Sprite* fore = Fore.get())
    field(*fore, fore->fillAmount, value, secondsOf(foreTime)).ease(engine::Ease::OutQuart).independent(true);
}

void HealthBar::setText(std::string text) { hpText->setText(std::move(text)); }

// Fills both bars at once, without tweens.
void HealthBar::Init() {
  if (Fore) Fore->fillAmount = 1;
  if (Middle) Middle->fillAmount = 1;
}

ENGINE_COMPONENT(HealthBar);

}  // namespace quelbrine::ui_kit
