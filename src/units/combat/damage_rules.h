#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/color.h"

namespace quelbrine {

// What a hit of `damage` with `pierce` removes from a target with `def`; never negative. A hero's intake is
// damage × (1 + pierce − def), an enemy's (pierce − def) × damage + damage: the two round differently.
double heroDamageTaken(double damage, double pierce, double def);
double enemyDamageTaken(double damage, double pierce, double def);

// A hero's defence and dodge chance never pass this when it is hit.
constexpr double kHeroGuardCap = 0.8;

// A floating damage number: what it says and how.
struct DamageNumber {
  std::string text;
  engine::Color color;
  int fontSize = 40;
};

inline constexpr engine::Color kDamageWhite{1, 1, 1, 1};
inline constexpr engine::Color kDamageRed{1, 0.2f, 0.2f, 1};
inline constexpr engine::Color kDamageGreen{0.3f, 1, 0.3f, 1};

// `word` is the dodge word, already translated; a hit of 0 or less shows "0".
DamageNumber damageNumber(double amount, bool critical, std::optional<std::string_view> word, bool korean);

// A health bar's text: the whole part of value + 0.5, as big-number text.
std::string healthText(double value, bool korean);

}  // namespace quelbrine
