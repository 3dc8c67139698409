/*
 * Works out a recharged balance from the ticks gone by whenever it is asked for, so no timer has
 * to run.
 */
#include "backend/recharge.h"

#include <algorithm>

namespace backend {
namespace {

Ticks stepTicks(const CurrencyRule& rule) { return rule.rechargePeriodSeconds * kTicksPerSecond / rule.rechargeAmount; }

}  // namespace

StoredBalance settle(const CurrencyRule& rule, StoredBalance stored, Ticks now) {
  // Time spent at the cap earns nothing: `since` moves along to `now`.
  if (!rule.recharges() || stored.amount >= rule.rechargeMax) return {stored.amount, now};
  const Ticks step = stepTicks(rule);
  // A clock set back completes no step and keeps the one under way.
  const std::int64_t steps = now > stored.since ? (now - stored.since) / step : 0;
  const std::int64_t missing = rule.rechargeMax - stored.amount;
  if (steps >= missing) return {rule.rechargeMax, now};
  // Keeps the part of a step under way: with steps of 60 ticks, 150 ticks add 2 units and move
  // `since` by 120.
  return {stored.amount + steps, stored.since + steps * step};
}

std::optional<std::int64_t> secondsToNext(const CurrencyRule& rule, StoredBalance settled, Ticks now) {
  if (!rule.recharges() || settled.amount >= rule.rechargeMax) return std::nullopt;
  const Ticks left = std::max<Ticks>(settled.since + stepTicks(rule) - now, 0);
  return (left + kTicksPerSecond - 1) / kTicksPerSecond;
}

}  // namespace backend
