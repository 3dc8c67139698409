/*
 * Passes the kit's requests for sounds, number text and translation to hooks stored once per
 * world, with a fallback for each unset hook. It also holds the helpers for kit messages, field
 * times and the running check.
 */
#include "ui_kit/kit_services.h"

#include <cmath>
#include <memory>

#include "engine/scene/world.h"

namespace quelbrine::ui_kit {

KitServices& kitServicesOf(engine::World& world) {
  if (KitServices* services = world.system<KitServices>()) return *services;
  return world.attach(std::make_unique<KitServices>());
}

void playButtonSound(engine::World& world) {
  if (const auto& sound = kitServicesOf(world).buttonSound) sound();
}

void playEffectSound(engine::World& world, const std::string& clip) {
  if (const auto& sound = kitServicesOf(world).effectSound) sound(clip);
}

std::string numberText(engine::World& world, std::int64_t value) {
  if (const auto& format = kitServicesOf(world).numberText) return format(value);
  return std::to_string(value);
}

std::string translated(engine::World& world, std::string_view korean) {
  if (const auto& translate = kitServicesOf(world).translate) return translate(korean);
  // Without a hook the source text itself is shown.
  return std::string(korean);
}

void sendKitMessage(const engine::Handle<engine::Object>& target, std::string_view message, engine::Object& sender) {
  if (engine::Object* receiver = target.get()) receiver->send(message, &sender);
}

double secondsOf(float seconds) {
  constexpr double kMicro = 1e6;
  // 0.1f widens to about 0.1000000015; rounding to whole microseconds gives 100000, and the
  // division gives 0.1.
  return std::round(static_cast<double>(seconds) * kMicro) / kMicro;
}

// Slow motion, with a scale between 0 and 1, still counts as running.
bool gameRunning(engine::World& world) { return world.clocks().timeScale() > 0; }

}  // namespace quelbrine::ui_kit
