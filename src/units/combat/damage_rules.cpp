/*
 * Works out what a hit removes and writes damage and health as text. The functions keep no state;
 * the caller passes in the language and the translated word.
 */
#include "units/combat/damage_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/tolvic_utils.h"

namespace quelbrine {
namespace {

// "{0:0.#}": at most one decimal, none when it is zero.
std::string oneOptionalDecimal(double amount) {
  std::string text = fmt::format("{:.1f}", amount);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

}  // namespace

// Damage 100, pierce 0.1 and def 0.3 give 80. Once def passes 1 + pierce the factor turns
// negative, and the floor holds the result at 0.
double heroDamageTaken(double damage, double pierce, double def) { return std::max(0.0, damage * (1 + pierce - def)); }

double enemyDamageTaken(double damage, double pierce, double def) {
  return std::max(0.0, (pierce - def) * damage + damage);
}

DamageNumber damageNumber(double amount, bool critical, std::optional<std::string_view> word, bool korean) {
  // 12.9 is cut to 12, while 0.5 keeps its decimal; 0.97 rounds to 1.0 and reads 1.
  const std::string number = amount >= 1  ? TolvicUtils::numToHan(std::trunc(amount), korean)
                             : amount > 0 ? oneOptionalDecimal(amount)
                                          : "0";
  // The word takes precedence: a critical hit that carries one is shown green, without the
  // CRITICAL line.
  if (word) {
    if (amount <= 0) return {std::string(*word), kDamageGreen, 40};
    return {fmt::format("{} {}", *word, number), kDamageGreen, 40};
  }
  if (critical) return {fmt::format("CRITICAL\n{}", number), kDamageRed, 44};
  return {number, kDamageWhite, 40};
}

std::string healthText(double value, bool korean) {
  // Rounded half up, but a fighter that still stands never reads 0.
  const double shown = value > 0 ? std::max(1.0, std::trunc(value + 0.5)) : 0.0;
  return TolvicUtils::numToHan(shown, korean);
}

}  // namespace quelbrine
