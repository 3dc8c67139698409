#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween.h"
#include "engine/widgets/sprite.h"
#include "units/combat/battlefield.h"

namespace quelbrine {

// What every battle scene gives its fighters in the same way: the battle layers, the templates, the scene shake,
// the red flash, the coins of the item layer and the core's sounds and texts. A scene's battlefield component
// derives from engine::Component and from this, binds the layers in its scene file (`describeLayers`) and gives
// the rest: speed, hero, enemy, and the road of a kill.
class SceneBattlefield : public Battlefield {
 public:
  engine::Handle<engine::Object> GameChild;  // the battle root; the shake moves it
  engine::Handle<engine::Object> ArrowLayer, DamageLayer, ItemLayer;
  engine::Handle<engine::widgets::Sprite> RedEffect;  // full-screen, clear until the hero is hit
  engine::Vec2 strength{8, 8};                        // of the shake

  template <class C>
  static void describeLayers(engine::ComponentClass<C>& c) {
    c.field("GameChild", &C::GameChild).field("ArrowLayer", &C::ArrowLayer).field("DamageLayer", &C::DamageLayer);
    c.field("ItemLayer", &C::ItemLayer).field("RedEffect", &C::RedEffect).field("strength", &C::strength);
  }

  engine::Object& gameChild() override { return *GameChild; }
  engine::Object& arrowLayer() override { return *ArrowLayer; }
  engine::Object& damageLayer() override { return *DamageLayer; }

  // A position shake of the battle root over 0.5 / playSpeed s, unless one runs; it ends back at (0, 0).
  void vibrateScene(double strengthRate) override;
  // The shake itself, over `seconds` of the tween clock, fading out.
  engine::tween::Tween& shakeGameChild(double seconds, double strengthRate);
  // The red overlay at full strength, fading out over 0.2 / playSpeed s.
  void flashRed() override;

  std::unique_ptr<engine::Object> instantiate(std::string_view templatePath) override;
  void playSound(std::string_view clip, double delay = 0) override;
  std::string translate(std::string_view korean) override;
  bool korean() override;
  void tipSeen(std::string_view preference, engine::Object* control) override;

  // A coin of the item layer's pool shows `amount` at `from` and drops with a bounce to `landY` in
  // `fall` × 0.006 / playSpeed s, `fall` being |landY − from.y| unless a mode times it otherwise;
  // `shownSeconds` / playSpeed s later it is back in the pool. A pool in full use grows by one, so a kill always
  // shows its coin.
  void dropCoin(engine::Vec2 from, double landY, std::int64_t amount, double shownSeconds = 3,
                std::optional<double> fall = std::nullopt);
  // Whether a coin of the pool rests: a mode whose kills pay only with a coin asks first.
  bool coinFree() const;
};

// The template of one coin of an item layer's pool: a spinning coin and its label "num".
inline constexpr const char* kCoinTemplate = "Prefabs/effects/coin";

}  // namespace quelbrine
