/*
 * Small behaviours that start themselves from onWake, onStart or onEnable and take their settings
 * from fields or constants. The two entrance effects first put the object in a displaced state,
 * then tween it to rest; the others spin, play a sound, destroy or reposition their object.
 */
#include "ui_kit/small_effects.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "ui_kit/kit_services.h"

namespace quelbrine::ui_kit {

void ScaleObject::describe(engine::ComponentClass<ScaleObject> c) {
  c.field("soundon", &ScaleObject::soundon).field("xscale", &ScaleObject::xscale);
  c.field("yscale", &ScaleObject::yscale).field("seconds", &ScaleObject::seconds);
}

// Each activation clears `soundon` before the tween starts, so the pop-in is silent, as it always was.
void ScaleObject::onEnable() {
  soundon = false;
  object().setScale({xscale, yscale});
  engine::tween::scale(object(), {1, 1}, secondsOf(seconds)).ease(engine::Ease::OutBack);
}

void MovePouUp::onEnable() {
  // The resting place is read before the object is moved, since the tween needs it as its goal. At
  // y = 100 with movedown set, the object starts at 900 and returns to 100; without it, it starts
  // at -700.
  const engine::Vec2 rest = object().position();
  object().setPosition({rest.x, rest.y + (movedown ? kDistance : -kDistance)});
  engine::tween::moveY(object(), rest.y, kSeconds).ease(engine::Ease::OutBack);
}

void Rotator::onStart() {
  // The loop also holds the local x where it stood at the start.
  engine::tween::moveX(object(), object().position().x, kLoopSeconds).loops(-1).onLoop([this] {
    // With the default speed of 100 and direction 1, a loop turns the object by -1 degree.
    object().setRotation(object().rotation() - kDegreesPerSpeed * speed * direction);
  });
}

void SoundPlayOnce::onEnable() { playEffectSound(world(), "Sounds/" + soundfile); }

void Destory::onEnable() { object().destroy(secondsOf(time)); }

void UIPositon::onWake() {
  const engine::Vec2 window = engine::view::camerasOf(world()).window();
  // A 2400 x 1080 window gives 2.2222 / 1.7778 = 1.25, so an object at world x 100 moves to 125
  // and keeps its y.
  const float factor = static_cast<float>(window.x) / static_cast<float>(window.y) / kWide;
  // Written as a negation so that a NaN, as from a 0 x 0 window, also leaves the object in place.
  if (!(factor > 1)) return;
  const engine::Vec2 at = object().worldPosition();
  object().setWorldPosition({at.x * static_cast<double>(factor), at.y});
}

ENGINE_COMPONENT(ScaleObject);
ENGINE_COMPONENT(MovePouUp);
ENGINE_COMPONENT(Rotator);
ENGINE_COMPONENT(SoundPlayOnce);
ENGINE_COMPONENT(Destory);
ENGINE_COMPONENT(UIPositon);

}  // namespace quelbrine::ui_kit
