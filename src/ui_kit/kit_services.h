#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/handle.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace quelbrine::ui_kit {

// What the kit asks of the game above it: the core fills these once it stands, so that the kit never reaches up.
// An unset hook does nothing (a sound) or writes plain digits (a number).
struct KitServices {
  std::function<void()> buttonSound;
  // A clip by resource path ("Sounds/item_equip"), on the effect channels without delay.
  std::function<void(const std::string& clip)> effectSound;
  // Big-number text, as the counters show gold and rubies.
  std::function<std::string(std::int64_t)> numberText;
  // A Korean source text in the chosen language, for the texts that the kit writes itself.
  std::function<std::string(std::string_view korean)> translate;
};
KitServices& kitServicesOf(engine::World& world);

void playButtonSound(engine::World& world);
void playEffectSound(engine::World& world, const std::string& clip);
std::string numberText(engine::World& world, std::int64_t value);
std::string translated(engine::World& world, std::string_view korean);

// The kit message: `message` sent by name to `target` with the sender's object as its argument; a missing target
// sends nothing and a target without a handler ignores it.
void sendKitMessage(const engine::Handle<engine::Object>& target, std::string_view message, engine::Object& sender);

// Seconds kept in a single-precision field, as the decimal they were written as (0.1f waits 0.1 s, not a
// nanosecond more, so a tick of 0.1 s falls on the fifth step).
double secondsOf(float seconds);

// Whether the game runs: the engine's time scale is above 0.
bool gameRunning(engine::World& world);

}  // namespace quelbrine::ui_kit
