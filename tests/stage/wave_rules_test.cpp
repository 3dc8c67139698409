/*
 * Checks the rules that turn an enemy's table row into a fighter: its strength by stage, its entry
 * point, its attacks and the stage's label. The functions are called directly with small rows and
 * XML strings, without a scene or a clock. Reading yields either a whole table or nothing, so one
 * bad row refuses all of them.
 */
#include "battle/wave_rules.h"

#include <gtest/gtest.h>

namespace quelbrine {
namespace {

TEST(StageEnemy, GrowsWithTheStageAndBossesAreTenTimesStronger) {
  EnemyExcel row{.height = 50};
  auto first = stageEnemy(row, 3, false, 1);
  EXPECT_DOUBLE_EQ(first.MaxHealth, 2);
  EXPECT_DOUBLE_EQ(first.atk, 1);
  EXPECT_DOUBLE_EQ(stageEnemy(row, 3, true, 1).MaxHealth, 20);
  auto second = stageEnemy(row, 3, false, 2);
  EXPECT_NEAR(second.MaxHealth, 2.18, 1e-6);
  EXPECT_NEAR(second.atk, 1.09, 1e-6);
  // The boss's tenfold and the stage's growth multiply: 2 × 10 × 1.09.
  EXPECT_NEAR(stageEnemy(row, 3, true, 2).MaxHealth, 21.8, 1e-5);
  EXPECT_EQ(first.headendYpos, 218);
  // Size depends on the id and on the role: id 30 is 1.5 as a boss and 1.3 as an ordinary enemy.
  for (auto [id, boss, size] : {std::tuple{105, true, 1.2}, {120, true, 1.0}, {30, true, 1.5}, {30, false, 1.3}})
    EXPECT_DOUBLE_EQ(stageEnemy(row, id, boss, 1).size, size) << id;
}

TEST(StageEnemy, EntersFarAheadOfTheHero) {
  // A hero left of 0 counts as standing at 0, so the entry is 3000 and not 2300. A boss comes in
  // 1200 further on.
  EXPECT_DOUBLE_EQ(enemyEntryX(-700, false), 3000);
  EXPECT_DOUBLE_EQ(enemyEntryX(100, false), 3100);
  EXPECT_DOUBLE_EQ(enemyEntryX(100, true), 4300);
}

TEST(EnemyTable, ReadsRowsAndRefusesRepeatedIds) {
  // The row tag may be upper case, an unknown element is passed over, and the decoded & separates
  // two attacks.
  auto table = readEnemyTable(R"(<enemy><T enemy="0" attack_type="n25&amp;r120" height="30"/><x/></enemy>)");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 1U);
  // The row names no aspd, so this is the default.
  EXPECT_DOUBLE_EQ(table->at(0).aspd, 40);
  auto attacks = enemyAttacks(table->at(0).attack_type);
  ASSERT_EQ(attacks.size(), 2U);
  EXPECT_EQ(attacks[0].kind, 'n');
  EXPECT_EQ(attacks[0].reach, 25);
  EXPECT_EQ(attacks[1].kind, 'r');
  EXPECT_EQ(attacks[1].reach, 120);
  EXPECT_FALSE(
      readEnemyTable(R"(<e><t enemy="1" attack_type="n1" height="3"/><t enemy="1" attack_type="n1" height="3"/></e>)"));
  EXPECT_FALSE(readEnemyTable(R"(<e><t enemy="x" attack_type="n1" height="3"/></e>)"));
  EXPECT_FALSE(readEnemyTable("not xml <"));
}

// The wave modes' enemies walk by their row's speed: a row without a decimal one is a bad table there, while the
// main stage, whose enemies stand, reads it all the same.
TEST(EnemyTable, TheWaveModesNeedEveryRowsWalkSpeed) {
  const struct {
    const char* mspd;
    // Empty means that the whole table is refused when the walk speed is required.
    std::optional<float> read;
  } cases[] = {{R"(mspd="1.5")", 1.5F},          {R"(mspd="80")", 80.0F},      {"", std::nullopt},
               {R"(mspd="fast")", std::nullopt}, {R"(mspd="")", std::nullopt}, {R"(mspd="2x")", std::nullopt}};
  for (const auto& c : cases) {
    const std::string xml = std::string(R"(<e><t enemy="3" attack_type="n1" height="3" )") + c.mspd + "/></e>";
    const auto waves = readEnemyTable(xml, WalkSpeed::Required);
    ASSERT_EQ(waves.has_value(), c.read.has_value()) << c.mspd;
    if (c.read) {
      EXPECT_FLOAT_EQ(waves->at(3).mspd, *c.read) << c.mspd;
    }
    EXPECT_TRUE(readEnemyTable(xml)) << "the stage reads " << c.mspd;
  }
}

TEST(StageLabel, ShowsStageAndSubStage) { EXPECT_EQ(stageLabel(5, 3), "[b]5 Stage [/b][00FF00]3/10"); }

}  // namespace
}  // namespace quelbrine
