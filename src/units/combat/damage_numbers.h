#pragma once

#include "engine/geometry.h"
#include "units/combat/battlefield.h"
#include "units/combat/damage_rules.h"

namespace quelbrine {

// The labels of the damage layer's pool, and the template a pool in full use grows by.
inline constexpr const char* kDamageNumberName = "damageNum";
inline constexpr const char* kDamageNumberTemplate = "Prefabs/effects/damageNum";

// Pops a number from the damage layer's pool above a fighter standing at `at`.
void showDamageNumber(Battlefield& field, engine::Vec2 at, double headHeight, const DamageNumber& number);

// The pace of what only looks: a held battle still finishes its numbers and shakes at normal speed.
inline double cosmeticSeconds(double seconds, float playSpeed) { return seconds / (playSpeed > 0 ? playSpeed : 1); }

// A hit fighter's figure shakes for 0.3 s (unless it already moves) and comes to rest where its body stands.
void shakeFigure(engine::Object& figure, float playSpeed);

}  // namespace quelbrine
