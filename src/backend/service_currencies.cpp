/*
 * Reads and changes the balances of a player's currencies, which recharge with time. A row holds
 * an amount and the moment it counts from, and `settle` brings the pair up to the present whenever
 * a balance is needed. Reading stores nothing, while a change settles, applies the delta, settles
 * again and writes the row in one transaction. Each call takes the clock once, so all its steps
 * agree on the moment.
 */
#include "backend/recharge.h"
#include "backend/service.h"
#include "backend/service_sql.h"

namespace backend {
namespace {

// The stored balance, or the starting one for a currency added to the settings after the account was made.
StoredBalance storedBalance(soci::session& sql, const std::string& playerId, const CurrencyRule& rule, Ticks now) {
  long long amount = 0, since = 0;
  // Stays null when the query finds no row, which is how a missing balance is told from a stored
  // 0.
  soci::indicator found = soci::i_null;
  sql << "SELECT amount, since FROM currencies WHERE player_id = :p AND code = :c", soci::into(amount, found),
      soci::into(since), soci::use(playerId), soci::use(rule.code);
  // Nothing is inserted here, so until the first change each call starts again from the initial
  // amount at its own `now`.
  if (found != soci::i_ok) return {rule.initial, now};
  return {amount, since};
}

Balance shown(const CurrencyRule& rule, StoredBalance settled, Ticks now) {
  return {
      .amount = settled.amount, .secondsToNext = secondsToNext(rule, settled, now), .rechargeMax = rule.rechargeMax};
}

}  // namespace

Outcome<Inventory> Service::readInventory(const Caller& caller) {
  return sql::guarded("readInventory", [&]() -> Outcome<Inventory> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    const Ticks at = now();
    Inventory inventory;
    for (const CurrencyRule& rule : settings_.currencies) {
      inventory[rule.code] = shown(rule, settle(rule, storedBalance(*sql_, me.value(), rule, at), at), at);
    }
    return inventory;
  });
}

Outcome<Balance> Service::addCurrency(const Caller& caller, const std::string& code, std::int64_t amount) {
  if (amount <= 0) return fail(ErrorCode::InvalidInput, "an amount is above 0");
  return changeCurrency(caller, code, amount);
}

Outcome<Balance> Service::subtractCurrency(const Caller& caller, const std::string& code, std::int64_t amount) {
  if (amount <= 0) return fail(ErrorCode::InvalidInput, "an amount is above 0");
  // Checked before the sign is turned, because changeCurrency compares only the upper side of the
  // delta with the limit.
  if (amount > settings_.limits.balanceMax) return fail(ErrorCode::AmountOutOfRange, "the amount is too large");
  return changeCurrency(caller, code, -amount);
}

Outcome<Balance> Service::changeCurrency(const Caller& caller, const std::string& code, std::int64_t delta) {
  const CurrencyRule* rule = settings_.currency(code);
  if (!rule) return fail(ErrorCode::InvalidInput, "no such currency");
  const std::int64_t most = settings_.limits.balanceMax;
  if (delta > most) return fail(ErrorCode::AmountOutOfRange, "the amount is too large");
  return sql::guarded("changeCurrency", [&]() -> Outcome<Balance> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    const Ticks at = now();
    // Each return before the commit rolls back when this goes out of scope.
    soci::transaction transaction(*sql_);
    // Settling first lets recharged units count towards a spend.
    StoredBalance balance = settle(*rule, storedBalance(*sql_, me.value(), *rule, at), at);
    // Both sides lie within the stored range, so neither the test nor the sum can overflow.
    if (delta < 0 && -delta > balance.amount) return fail(ErrorCode::InsufficientFunds, "the balance is too low");
    // With a limit of 100, a balance of 80 and a delta of 30, 80 is above 70 and the change is
    // refused.
    if (delta > 0 && balance.amount > most - delta) return fail(ErrorCode::AmountOutOfRange, "the balance is full");
    balance.amount += delta;
    // A balance that drops below its cap starts its next recharge step now.
    balance = settle(*rule, balance, at);
    const long long amount = balance.amount, since = balance.since;
    *sql_ << "INSERT INTO currencies (player_id, code, amount, since) VALUES (:p, :c, :a, :t) "
             "ON CONFLICT (player_id, code) DO UPDATE SET amount = excluded.amount, since = excluded.since",
        soci::use(me.value()), soci::use(code), soci::use(amount), soci::use(since);
    transaction.commit();
    return shown(*rule, balance, at);
  });
}

}  // namespace backend
