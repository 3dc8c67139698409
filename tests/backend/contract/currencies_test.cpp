/*
 * Checks how a store grants, spends, caps and recharges a player's currencies. The tests run once
 * for each store that stores.cpp lists, through the fixture's backend(), which opens the store on
 * first use. Time passes only when a test advances the fixture's manual clock, so recharge times
 * can be compared to the second. Balances are mostly compared as short strings built from a whole
 * inventory, so a change to a currency that a test did not touch shows up too.
 */
#include <limits>

#include "backend/contract/contract.h"

namespace backend::testing {
namespace {

// "amount" or "amount+seconds" of each currency, for short expectations.
std::map<std::string, std::string> shown(const Outcome<Inventory>& inventory) {
  std::map<std::string, std::string> result;
  for (const auto& [code, balance] : inventory.value()) {
    result[code] = std::to_string(balance.amount);
    // The suffix appears only while a recharge is running, so an expected plain "10" also states
    // that no step is under way.
    if (balance.secondsToNext) result[code] += "+" + std::to_string(*balance.secondsToNext);
  }
  return result;
}

using Shown = std::map<std::string, std::string>;

TEST_P(Contract, ANewAccountStartsWithFullCurrencies) {
  const Player player = join("device-1");
  EXPECT_EQ(shown(backend().readInventory(player.caller)),
            (Shown{{"BO", "3"}, {"CI", "1"}, {"PV", "10"}, {"RB", "300"}}));
}

TEST_P(Contract, CurrenciesRechargeFromTheClockUpToTheirCap) {
  const Player player = join("device-1");
  ASSERT_TRUE(backend().subtractCurrency(player.caller, "PV", 2));
  ASSERT_TRUE(backend().subtractCurrency(player.caller, "BO", 1));
  auto spent = backend().subtractCurrency(player.caller, "CI", 1);
  ASSERT_TRUE(spent);
  EXPECT_EQ(spent->amount, 0);
  EXPECT_EQ(spent->secondsToNext, kSecondsPerDay);
  // "PV" gains 10 a day: one every 8,640 s; "BO" 3 a day: one every 28,800 s; "CI" 1 a day.
  EXPECT_EQ(shown(backend().readInventory(player.caller)),
            (Shown{{"BO", "2+28800"}, {"CI", "0+86400"}, {"PV", "8+8640"}, {"RB", "300"}}));
  // One second past the first "PV" step: 8,641 s give one "PV", and the second left over counts
  // towards the next step (8,640 - 1 = 8,639). The slower ones have only moved on: 28,800 - 8,641
  // = 20,159 and 86,400 - 8,641 = 77,759.
  clock.advanceSeconds(8640 + 1);
  EXPECT_EQ(shown(backend().readInventory(player.caller)),
            (Shown{{"BO", "2+20159"}, {"CI", "0+77759"}, {"PV", "9+8639"}, {"RB", "300"}}));
  // Ten days would yield far more than is missing. The balances must stop at the cap and show no
  // time to a next step.
  clock.advanceSeconds(kSecondsPerDay * 10);
  EXPECT_EQ(shown(backend().readInventory(player.caller)),
            (Shown{{"BO", "3"}, {"CI", "1"}, {"PV", "10"}, {"RB", "300"}}));
}

TEST_P(Contract, ARechargeStepUnderWayIsKeptThroughChanges) {
  const Player player = join("device-1");
  ASSERT_TRUE(backend().subtractCurrency(player.caller, "PV", 3));
  // 8,000 of the step's 8,640 seconds have passed, which leaves 640. The balance goes from 7 to 6
  // and back to 7 below, and the 640 must survive both changes.
  clock.advanceSeconds(8000);
  // A spend while below the cap does not restart the step under way; a grant neither.
  EXPECT_EQ(backend().subtractCurrency(player.caller, "PV", 1)->secondsToNext, 640);
  EXPECT_EQ(backend().addCurrency(player.caller, "PV", 1)->secondsToNext, 640);
  // Lands exactly on the end of the step, which already counts: 7 becomes 8.
  clock.advanceSeconds(640);
  EXPECT_EQ(backend().readInventory(player.caller)->at("PV").amount, 8);
}

TEST_P(Contract, AGrantMayExceedTheCapAndStopsTheRecharge) {
  const Player player = join("device-1");
  ASSERT_TRUE(backend().subtractCurrency(player.caller, "BO", 1));
  const auto granted = backend().addCurrency(player.caller, "BO", 5);
  ASSERT_TRUE(granted);
  EXPECT_EQ(granted->amount, 7);
  EXPECT_EQ(granted->secondsToNext, std::nullopt);
  // A day is worth three "BO", so a recharge still running would show here. The 7 must neither
  // grow nor be cut back to the cap of 3.
  clock.advanceSeconds(kSecondsPerDay);
  EXPECT_EQ(backend().readInventory(player.caller)->at("BO").amount, 7);
  EXPECT_EQ(backend().addCurrency(player.caller, "RB", 250)->amount, 550);
}

TEST_P(Contract, AChangeThatCannotBeMadeChangesNothing) {
  const Player player = join("device-1");
  enum Change { Add, Subtract };
  struct Case {
    std::string what;
    Change change;
    std::string code;
    std::int64_t amount;
    int error;
  };
  constexpr auto kMost = std::numeric_limits<std::int64_t>::max();
  constexpr auto kLeast = std::numeric_limits<std::int64_t>::min();
  // With 300 "RB" held, adding 2,147,483,647 - 299 gives 2,147,483,648, one beyond the largest
  // balance. Adding kMost would overflow 64 bits, so the range has to be checked without forming
  // the sum; negating kLeast would overflow as well.
  const Case cases[] = {
      {"more than the balance", Subtract, "RB", 301, 1110},
      {"more tickets than held", Subtract, "PV", 11, 1110},
      {"a sum beyond the largest balance", Add, "RB", 2'147'483'647 - 299, 1111},
      {"a grant beyond 64 bits", Add, "RB", kMost, 1111},
      {"a spend beyond 64 bits", Subtract, "RB", kMost, 1111},
      {"the most negative grant", Add, "RB", kLeast, 1000},
      {"the most negative spend", Subtract, "RB", kLeast, 1000},
      {"a negative spend", Subtract, "RB", -5, 1000},
      {"nothing", Add, "RB", 0, 1000},
      {"an unknown currency", Add, "XX", 1, 1000},
      {"a currency named with SQL", Subtract, "RB' OR '1'='1", 1, 1000},
  };
  // The cases share one player and nothing is reset between them, so each relies on the earlier
  // ones having left 300 "RB".
  for (const Case& c : cases) {
    const auto outcome = c.change == Add ? backend().addCurrency(player.caller, c.code, c.amount)
                                         : backend().subtractCurrency(player.caller, c.code, c.amount);
    EXPECT_EQ(codeOf(outcome), c.error) << c.what;
  }
  EXPECT_EQ(shown(backend().readInventory(player.caller)),
            (Shown{{"BO", "3"}, {"CI", "1"}, {"PV", "10"}, {"RB", "300"}}));
  // Reaches the largest balance exactly, which is allowed.
  EXPECT_EQ(backend().addCurrency(player.caller, "RB", 2'147'483'647 - 300)->amount, 2'147'483'647);
}

}  // namespace
}  // namespace backend::testing
