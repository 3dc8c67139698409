/*
 * Checks the arithmetic and the text parsing of combat on plain values, without a scene or a
 * clock. The cases pin down the limits: where damage stops at zero, how amounts are rounded for
 * display, and which texts are refused. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include "units/combat/damage_rules.h"
#include "units/enemies/enemy_stats.h"
#include "units/enemies/projectile_kinds.h"

namespace quelbrine {
namespace {

// The share taken is 1 − def + pierce, never below zero. With def 0.3 and pierce 0.1 that is 0.8,
// so 80 of 100; def 1.5 gives 0, not healing; pierce 0.5 over def 0.2 gives 130, more than the
// blow itself. Hero and enemy follow the same rule.
TEST(DamageRule, RemovesTheShareThatDefenceDoesNotStop) {
  struct Case {
    double damage, pierce, def, taken;
  } cases[] = {
      {100, 0.1, 0.3, 80}, {100, 0, 1.5, 0}, {100, 0, 0.8, 20}, {100, 0, 0, 100}, {100, 0.5, 0.2, 130},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(heroDamageTaken(c.damage, c.pierce, c.def), c.taken, 1e-9) << c.def;
    EXPECT_NEAR(enemyDamageTaken(c.damage, c.pierce, c.def), c.taken, 1e-9) << c.def;
  }
}

// From one upwards the fraction is cut off, so 1234.9 reads "1K 234"; below one a single decimal
// is kept, so 0.44 reads "0.4". A word such as "Dodge" stands alone when the amount is zero.
TEST(DamageNumbers, ShowTheAmountByItsSizeAndKind) {
  struct Case {
    double amount;
    bool critical;
    std::optional<std::string_view> word;
    std::string text;
    int fontSize;
  } cases[] = {
      {1234.9, false, {}, "1K 234", 40},      {0.5, false, {}, "0.5", 40},
      {0.44, false, {}, "0.4", 40},           {1234.9, true, {}, "CRITICAL\n1K 234", 44},
      {0.5, true, {}, "CRITICAL\n0.5", 44},   {0, false, {}, "0", 40},
      {0, true, {}, "CRITICAL\n0", 44},       {250, false, "Dodge", "Dodge 250", 40},
      {0.5, false, "Dodge", "Dodge 0.5", 40}, {0, false, "Dodge", "Dodge", 40},
  };
  for (const Case& c : cases) {
    const DamageNumber shown = damageNumber(c.amount, c.critical, c.word, false);
    EXPECT_EQ(shown.text, c.text) << c.amount;
    EXPECT_EQ(shown.fontSize, c.fontSize) << c.text;
  }
  EXPECT_EQ(damageNumber(5, true, {}, false).color, kDamageRed);
  EXPECT_EQ(damageNumber(5, false, "Dodge", false).color, kDamageGreen);
  EXPECT_EQ(damageNumber(5, false, {}, false).color, kDamageWhite);
}

TEST(HealthText, RoundsHalfUpAndShowsAStandingFighterAsAtLeastOne) {
  EXPECT_EQ(healthText(0, false), "0");
  EXPECT_EQ(healthText(-3, false), "0");
  EXPECT_EQ(healthText(0.4, false), "1");
  EXPECT_EQ(healthText(0.001, false), "1");
  // The lift to one applies to the boss's form as well, which adds the maximum after a slash; a
  // regular enemy shows its current health alone.
  EXPECT_EQ(enemyHealthText(0.2, 980, kBoss, false), "1/980");
  EXPECT_EQ(healthText(0.5, false), "1");
  EXPECT_EQ(healthText(2.5, false), "3");
  EXPECT_EQ(enemyHealthText(940.4, 980, kBoss, false), "940/980");
  EXPECT_EQ(enemyHealthText(940, 1000, kRegular, false), "940");
}

TEST(TreasureDebuffs, WeakenTheStatsOfTheEnemysSet) {
  Table<TreasureExcel> rows;
  rows["11"].value = 2;
  rows["12"].value = 2;
  rows["19"].value = 10;
  TreasureList owned;
  owned["11"].lv = 3;
  owned["19"].lv = 2;

  EnemyStats regular{.MaxHealth = 1000, .mspd = 5};
  applyTreasureDebuffs(regular, kRegular, owned, rows);
  // Level 3 times value 2 takes 6 % off 1000; for the speed, level 2 times value 10 takes 20 % off
  // 5.
  EXPECT_NEAR(regular.MaxHealth, 940, 1e-4);
  EXPECT_FLOAT_EQ(regular.mspd, 4);

  EnemyStats boss{.MaxHealth = 1000, .mspd = 5};
  applyTreasureDebuffs(boss, kBoss, owned, rows);
  EXPECT_DOUBLE_EQ(boss.MaxHealth, 1000) << "a boss answers to the even keys only";
  owned["12"].lv = 5;
  // The first call left the boss untouched, so this one starts from the full 1000: level 5 times
  // value 2 takes off 10 %.
  applyTreasureDebuffs(boss, kBoss, owned, rows);
  EXPECT_NEAR(boss.MaxHealth, 900, 1e-4);
}

TEST(BallisticArc, LandsOnTheAimWhenItsClockReachesTwo) {
  for (const double g : {0.1, 0.07}) {
    const BallisticArc arc = BallisticArc::toward({0, 0}, {300, 0}, g);
    EXPECT_NEAR(arc.at(2).x, 300, 1e-9);
    EXPECT_NEAR(arc.at(2).y, 0, 1e-9);
    EXPECT_NEAR(arc.at(1).y, 4.9 * g, 1e-9) << "the peak";
  }
}

TEST(RangeEvents, NameTheKindAndTheOffsets) {
  const auto event = parseRangeEvent("range_arrow5_12.5_-30");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->kind, "arrow5");
  EXPECT_DOUBLE_EQ(event->dx, 12.5);
  EXPECT_DOUBLE_EQ(event->dy, -30);
  // Both offsets are required and must be numbers; otherwise there is no event at all.
  EXPECT_FALSE(parseRangeEvent("range_arrow5"));
  EXPECT_FALSE(parseRangeEvent("range_arrow5_x_1"));
  EXPECT_FALSE(projectileKind("arrow9"));
  EXPECT_EQ(projectileKind("spear1")->gravity, 0.07f);
  EXPECT_TRUE(projectileKind("arrow6")->impactSound.empty());

  const Reach reach = parseReach("60_20");
  EXPECT_DOUBLE_EQ(reach.front, 60);
  EXPECT_DOUBLE_EQ(reach.back, 20);
  // A single number is the reach to the front, and the back falls to zero.
  EXPECT_DOUBLE_EQ(parseReach("45").back, 0);
}

}  // namespace
}  // namespace quelbrine
