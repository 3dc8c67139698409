/*
 * Carries out the effects and services that fighters ask of their scene: shake, red flash, coins,
 * sounds and translated texts. Effect lengths go through cosmeticSeconds with the current play
 * speed. Coins are pooled without a separate list: an inactive child of ItemLayer with the coin
 * name is free, and dropCoin wakes it until its wait ends. The core is looked up at each call, and
 * its absence is allowed for.
 */
#include "battle/scene_battlefield.h"

#include <cmath>

#include "core/game_manager.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/label.h"
#include "platform/preference_store.h"
#include "units/combat/damage_numbers.h"

namespace quelbrine {

namespace {
constexpr double kShakeSeconds = 0.5;
constexpr int kShakeVibrato = 10;
constexpr double kFlashSeconds = 0.2;
constexpr double kCoinFallPace = 0.006;  // seconds per unit of the fall
constexpr const char* kCoinName = "coin";

// Rest is judged by the active flag and the name alone, so whatever deactivates a coin also frees
// it for reuse.
engine::Object* restingCoin(engine::Object& layer) {
  for (engine::Object& child : layer.children())
    if (!child.activeSelf() && child.name() == kCoinName) return &child;
  return nullptr;
}
}  // namespace

void SceneBattlefield::vibrateScene(double strengthRate) {
  // A shake asked for while the root is still tweening is dropped, not queued, so a burst of hits
  // does not stack.
  if (!GameChild || engine::tween::isTweening(*GameChild)) return;
  engine::Object* root = GameChild.get();
  shakeGameChild(cosmeticSeconds(kShakeSeconds, playSpeed()), strengthRate).onComplete([root] {
    root->setPosition({0, 0});
  });
}

engine::tween::Tween& SceneBattlefield::shakeGameChild(double seconds, double strengthRate) {
  return engine::tween::shake(*GameChild, seconds,
                              {.strength = strength * strengthRate,
                               .vibrato = kShakeVibrato,
                               .randomness = 0,
                               .snapping = false,
                               .fadeOut = true});
}

void SceneBattlefield::flashRed() {
  if (!RedEffect) return;
  // The earlier fade must go first, or it would go on pulling down the alpha that is set to full
  // here.
  engine::tween::kill(*RedEffect);
  RedEffect->setAlpha(1);
  engine::tween::fade(*RedEffect, 0, cosmeticSeconds(kFlashSeconds, playSpeed()));
}

std::unique_ptr<engine::Object> SceneBattlefield::instantiate(std::string_view templatePath) {
  engine::Prefabs* prefabs = engine::prefabsOf(GameChild->world());
  // Needs GameChild to be bound, as the world is reached through it.
  if (!prefabs) throw std::logic_error("a battle scene's world has no templates");
  return prefabs->instantiate(templatePath);
}

void SceneBattlefield::playSound(std::string_view clip, double delay) {
  if (GameManager* core = GameManager::Instance()) core->Effect_sound(std::string(clip), static_cast<float>(delay));
}

std::string SceneBattlefield::translate(std::string_view korean) {
  GameManager* core = GameManager::Instance();
  return core ? core->getString(korean) : std::string(korean);
}

bool SceneBattlefield::korean() {
  GameManager* core = GameManager::Instance();
  // Without a core this answers true, in line with translate, which then returns the Korean text
  // unchanged.
  return !core || core->Launguage == platform::Language::Korean;
}

void SceneBattlefield::tipSeen(std::string_view preference, engine::Object* control) {
  GameManager* core = GameManager::Instance();
  // Works once per preference: a stored value other than 0 ends the call before the tip is looked
  // up. The tip is sought beside the control, as a child of the same parent.
  if (!core || core->plainPreferences().getInt(preference) != 0) return;
  core->plainPreferences().setInt(preference, 1);
  engine::Object* group = control ? control->parent() : nullptr;
  if (engine::Object* tip = group ? group->child("showTip") : nullptr) tip->destroy();
}

bool SceneBattlefield::coinFree() const { return ItemLayer && restingCoin(*ItemLayer); }

void SceneBattlefield::dropCoin(engine::Vec2 from, double landY, std::int64_t amount, double shownSeconds,
                                std::optional<double> fall) {
  if (!ItemLayer) return;
  engine::Object* coin = restingCoin(*ItemLayer);
  if (!coin) {
    auto made = instantiate(kCoinTemplate);
    made->setName(kCoinName);
    // A new coin starts at rest like a pooled one, so both take the same path below.
    made->setActive(false);
    coin = &ItemLayer->adopt(std::move(made));
  }
  namespace tw = engine::tween;
  // A fall of over 500 units lasts longer than the default 3 seconds, so a reused coin may still
  // have its old move, which would fight the new one.
  tw::kill(*coin);
  coin->setActive(true);
  coin->setPosition(from);
  if (engine::Object* num = coin->child("num"))
    if (auto* label = num->get<engine::widgets::Label>()) label->setText(std::to_string(amount));
  const float speed = playSpeed();
  // A drop from y = 100 to y = −100 is 200 units, or 1.2 s before the play speed is applied. A
  // given fall changes only the time, not where the coin lands.
  tw::moveY(*coin, landY, cosmeticSeconds(fall.value_or(std::abs(landY - from.y)) * kCoinFallPace, speed))
      .ease(engine::Ease::OutBounce);
  // The wait starts together with the fall, so the shown time includes the drop and its bounce.
  tw::wait(*coin, cosmeticSeconds(shownSeconds, speed)).onComplete([coin] { coin->setActive(false); });
}

}  // namespace quelbrine
