/*
 * Starts and ends the hero's fever. FeverClick turns it on and hangs a wait of 20 s on the aura,
 * whose completion calls endFever; FeverDone is separate and only brings the badge back. The hero
 * is looked up through the battlefield each time, as there may be none.
 */
#include "stage/stage_fever.h"

#include "engine/scene/object.h"
#include "engine/tween/tweening.h"
#include "stage/stage_battlefield.h"

namespace quelbrine {

void StageFever::describe(engine::ComponentClass<StageFever> c) {
  c.field("feverBtn", &StageFever::feverBtn).field("newFever", &StageFever::newFever);
  c.message("FeverClick", &StageFever::FeverClick).message("FeverDone", &StageFever::FeverDone);
}
ENGINE_COMPONENT(StageFever);

// The aura's clock runs in plain seconds; the hero's fall ends it early (it kills the aura's tweens).
void StageFever::FeverClick(engine::Object*) {
  auto* field = get<StageBattlefield>();
  Player* hero = field ? field->player() : nullptr;
  if (!hero || hero->dead) return;
  if (newFever) newFever->setActive(false);
  hero->feverMode(true);
  field->playSound("Sounds/fever");
  engine::Object* aura = hero->feverAura();
  if (!aura) return;
  aura->setActive(true);
  // An earlier wait is removed first, so that it cannot end the fever just begun.
  engine::tween::kill(*aura);
  engine::tween::wait(*aura, kFeverSeconds).onComplete([this] { endFever(); });
}

void StageFever::endFever() {
  auto* field = get<StageBattlefield>();
  Player* hero = field ? field->player() : nullptr;
  if (!hero) return;
  if (engine::Object* aura = hero->feverAura()) aura->setActive(false);
  hero->feverMode(false);
}

void StageFever::FeverDone(engine::Object*) {
  if (newFever) newFever->setActive(true);
}

}  // namespace quelbrine
