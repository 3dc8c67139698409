/*
 * Checks the rules for what a wave holds, how strong its enemies are and what a boss drops. Tables
 * pair a wave with the expected result, and exact sample values pin the formulas. Where chance
 * decides, a generator with a fixed seed is drawn from many times, and the lowest or highest
 * result seen is compared with the end of the range.
 */
#include "battle/wave_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/boss_drops.h"

namespace quelbrine {
namespace {

TEST(WaveComposition, EveryWaveHasItsRegularsAndOneSpecialEnemy) {
  // The rows fit 10 + wave / 5 regulars, up to 20, so wave 31 has 16. Small boss ids follow the
  // last digit of the wave, as in 18 for wave 9. Every tenth wave has a boss instead: its id
  // reaches 122 at wave 230 and begins again at 100 with wave 240.
  struct Case {
    std::int64_t wave;
    std::size_t regulars;
    int highestId;
    std::vector<std::int32_t> smallBosses, bosses;
  } cases[] = {
      {1, 10, 20, {10}, {}},    {9, 11, 21, {18}, {}},    {10, 12, 22, {}, {100}}, {30, 16, 26, {}, {102}},
      {31, 16, 26, {10}, {}},   {50, 20, 30, {}, {104}},  {95, 20, 39, {14}, {}},  {230, 20, 39, {}, {122}},
      {240, 20, 39, {}, {100}}, {470, 20, 39, {}, {100}},
  };
  engine::Random random(7);
  for (const Case& c : cases) {
    int highest = 0;
    // 40 draws of ten or more ids make it all but certain that the highest id turns up, which the
    // check after the loop needs.
    for (int draw = 0; draw < 40; ++draw) {
      const WaveComposition plan = composeWave(c.wave, random);
      ASSERT_EQ(plan.regular.size(), c.regulars) << c.wave;
      EXPECT_EQ(plan.smallBosses, c.smallBosses) << c.wave;
      EXPECT_EQ(plan.bosses, c.bosses) << c.wave;
      for (std::int32_t id : plan.regular) {
        EXPECT_GE(id, 0);
        EXPECT_LE(id, c.highestId) << c.wave;
        highest = std::max(highest, id);
      }
    }
    EXPECT_EQ(highest, c.highestId) << "the highest id is drawn too, wave " << c.wave;
  }
  EXPECT_EQ(composeWave(0, random).total(), 0U) << "a wave below 1 has no enemies";
}

TEST(WaveEnemy, HealthAttackAndSizeFollowTheWaveAndTheKind) {
  const EnemyExcel row{.mspd = 3, .attack_type = "n25&r120_40", .height = 30};
  const WaveEnemy regular = waveEnemy(kDefenseWaves, row, 7, kRegular, 1);
  EXPECT_DOUBLE_EQ(regular.stats.MaxHealth, 17);
  EXPECT_DOUBLE_EQ(regular.stats.atk, 1);
  EXPECT_DOUBLE_EQ(regular.scale, 0.8);
  // The speed shrinks with the size: 3 × 0.8 = 2.4.
  EXPECT_FLOAT_EQ(regular.stats.mspd, 2.4F);
  EXPECT_EQ(regular.headendYpos, 80) << "truncate(0.8 × 30 × 3.36)";
  // The attack text is split at "&". The first letter of an entry is its kind and the rest its
  // range, so "r120_40" gives "r" and "120_40".
  EXPECT_EQ(regular.attack_types, (std::vector<std::string>{"n", "r"}));
  EXPECT_EQ(regular.ranges, (std::vector<std::string>{"25", "120_40"}));

  const WaveEnemy second = waveEnemy(kDefenseWaves, row, 0, kRegular, 2);
  // A tolerance is needed because 1.12 has no exact binary form.
  EXPECT_NEAR(second.stats.MaxHealth, 11.2, 1e-9);
  EXPECT_NEAR(second.stats.atk, 1.12, 1e-9);
  EXPECT_DOUBLE_EQ(waveEnemy(kDefenseWaves, row, 10, kSmallBoss, 1).stats.MaxHealth, 40);
  EXPECT_DOUBLE_EQ(waveEnemy(kDefenseWaves, row, 100, kBoss, 1).stats.MaxHealth, 100);
  for (auto [id, scale] : {std::pair{114, 0.8}, {113, 1.0}, {100, 1.0}, {40, 1.2}})
    EXPECT_DOUBLE_EQ(waveEnemy(kDefenseWaves, row, id, kBoss, 1).scale, scale) << id;
  EXPECT_DOUBLE_EQ(waveEnemy(kExploreWaves, row, 7, kRegular, 1).stats.MaxHealth, 607);
  // The defense's defence and pierce are single-precision values widened, the explore's exact ones.
  const EnemyStats defense = waveEnemy(kDefenseWaves, row, 7, kRegular, 1).stats;
  const EnemyStats explore = waveEnemy(kExploreWaves, row, 7, kRegular, 1).stats;
  // Compared exactly on purpose: 0.05F widened to double is not the same number as 0.05, and a
  // tolerance would hide a mix-up of the two.
  EXPECT_EQ(defense.def, static_cast<double>(0.05F));
  EXPECT_EQ(defense.pierce, static_cast<double>(0.08F));
  EXPECT_EQ(explore.def, 0.05);
  EXPECT_EQ(explore.pierce, 0.08);
}

TEST(WaveEnemy, AnAttackEntryLosesEveryOccurrenceOfItsKindLetter) {
  std::vector<std::string> kinds, reaches;
  // The kind is "m", and both of its letters go from "m30_m5", which leaves "30_5".
  splitAttacks("m30_m5&r8", kinds, reaches);
  EXPECT_EQ(kinds, (std::vector<std::string>{"m", "r"}));
  EXPECT_EQ(reaches, (std::vector<std::string>{"30_5", "8"}));
}

TEST(BossDrops, TheChanceFollowsTheBestWave) {
  // 9 against 10 gives a fifth of the 0.4 that 10 against 10 gives. For equal arguments the chance
  // halves between 49 and 50.
  EXPECT_DOUBLE_EQ(bossDropChance(9, 10), 0.08);
  EXPECT_DOUBLE_EQ(bossDropChance(10, 10), 0.4);
  EXPECT_DOUBLE_EQ(bossDropChance(49, 49), 0.4);
  EXPECT_DOUBLE_EQ(bossDropChance(50, 50), 0.2);
}

TEST(BossDrops, TheGradeLiesBelowTheHighestOwnedAndTheWaveLimitsIt) {
  struct Case {
    std::int32_t highest;
    std::int64_t wave;
    std::int32_t lowest, top;
  } cases[] = {{0, 1, 2, 2}, {1, 100, 2, 2}, {10, 16, 2, 3}, {20, 200, 8, 12}, {30, 40, 2, 6}, {15, 500, 8, 12}};
  engine::Random random(3);
  for (const Case& c : cases) {
    // Starts outside the expected grades on both sides, so the first draw replaces both values.
    std::int32_t seenLow = 99, seenHigh = 0;
    // The ranges span at most five grades, so 300 draws are ample to meet both ends.
    for (int i = 0; i < 300; ++i) {
      const std::int32_t grade = dropGrade(c.highest, c.wave, random);
      seenLow = std::min(seenLow, grade);
      seenHigh = std::max(seenHigh, grade);
    }
    EXPECT_EQ(seenLow, c.lowest) << c.highest << " at wave " << c.wave;
    EXPECT_EQ(seenHigh, c.top) << c.highest << " at wave " << c.wave;
  }
}

TEST(BossDrops, AGrantAddsACopyOrANewGradeAndTheHighestKeyIgnoresOrder) {
  HouseList houses;
  houses.emplace("20", HouseData{.have = 1});
  houses.emplace("3", HouseData{.have = 2});
  // As text "3" sorts after "20", so the keys have to be compared as numbers.
  EXPECT_EQ(highestOwnedKey(houses), 20);
  grantGrade(houses, 3);
  grantGrade(houses, 7);
  EXPECT_EQ(houses.at("3").have, 3);
  EXPECT_EQ(houses.at("7").have, 1);
  EXPECT_EQ(houses.at("7").l, 0);
  // Without any houses the highest key is 0, the same value the first row of the grade table
  // starts from.
  EXPECT_EQ(highestOwnedKey(HouseList{}), 0);
}

}  // namespace
}  // namespace quelbrine
