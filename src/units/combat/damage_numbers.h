#pragma once

#include "engine/geometry.h"
#include "units/combat/battlefield.h"
#include "units/combat/damage_rules.h"

namespace quelbrine {

// Pops a number from the damage layer's pool above a fighter standing at `at`. With every label in use
// nothing is shown.
void showDamageNumber(Battlefield& field, engine::Vec2 at, double headHeight, const DamageNumber& number);

// The pace of what only looks: a held battle still finishes its numbers and shakes at normal speed.
inline double cosmeticSeconds(double seconds, float playSpeed) { return seconds / (playSpeed > 0 ? playSpeed : 1); }

}  // namespace quelbrine
