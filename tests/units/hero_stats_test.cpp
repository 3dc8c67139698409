/*
 * Checks how a hero's fighting values come from its table row, upgrades, promotion, treasures and
 * worn gear, and how worn gear turns into skin attachments. The fixture holds the inputs as plain
 * members; a test changes them and then calls build(), which computes a fresh result from their
 * present state. The numbers are picked so that a factor applied to the wrong value, or carried
 * over from an earlier build, changes the result.
 */
#include "units/heroes/hero_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quelbrine {
namespace {

using ::testing::Contains;
using ::testing::Pair;

class HeroStatsTest : public ::testing::Test {
 protected:
  HeroStatsTest() {
    tables.CharExcels["1"] = CharExcel{.index = "1",
                                       .boy = 1,
                                       .job = 0,
                                       .hp = 1000,
                                       .atk = 100,
                                       .def = 0.1,
                                       .mspd = 5,
                                       .avoid = 0.05,
                                       .crtpwr = 200,
                                       .crt = 0.1,
                                       .pierce = 0.2,
                                       .range = 100,
                                       .skillpwr = 300,
                                       .skillspd = 8,
                                       .aspd = 100,
                                       .height = 50};
    // Copied once row \"1\" is complete, so the two heroes differ in job and range alone. Later
    // changes to \"1\" do not reach \"3\".
    tables.CharExcels["3"] = tables.CharExcels["1"];
    tables.CharExcels["3"].job = 2;
    tables.CharExcels["3"].range = 500;
    // A value of 2 adds 2 % per treasure level: level 3 turns 100 into 106.
    for (int key = 1; key <= 10; ++key) tables.TreasureExcels[std::to_string(key)].value = 2;
    tables.EquipmentExcels["weapon_3_1"].stat = 0.5f;
    tables.EquipmentExcels["armor_2_1"].stat = 0.25f;
  }

  HeroStats build(const std::string& key, HeroBuild kind = HeroBuild::First) const {
    return buildHeroStats({tables, user, inventory, treasures}, key, upgrades, kind);
  }
  // Fills both places that gear needs: the slot names the worn key, and the inventory proves it is
  // owned and gives its level. Wearing the same key again replaces its level.
  void wear(std::string UserData::*slot, const std::string& key, std::int32_t level) {
    user.*slot = key;
    inventory[key] = EquipmentData{.f = key, .l = level};
  }

  Tables tables;
  UserData user;
  InvenList inventory;
  TreasureList treasures;
  CharData upgrades;
};

TEST_F(HeroStatsTest, UpgradesPromotionAndTreasuresComposeInOrder) {
  upgrades.atk = 5;       // × 1.2
  upgrades.l = 2;         // × 3 on attack, critical power and skill power
  upgrades.hp = 10;       // × 1.4
  upgrades.aspd = 10;     // × 1.2: the speed upgrades grow at half the rate
  treasures["2"].lv = 3;  // attack row 100 → 106
  treasures["8"].lv = 5;  // attack speed row 100 → 110, before its halved upgrade
  treasures["9"].lv = 5;  // skill speed row 8 → 8.8, and it has no upgrade factor
  treasures["4"].lv = 0;  // level 0 changes nothing

  const HeroStats s = build("1");
  // 381.6: the treasure raises the row first, then upgrade and promotion multiply it. The critical
  // power below gets the promotion only, as neither the attack treasure nor the attack upgrade
  // touches it.
  EXPECT_NEAR(s.atk, 106 * 1.2 * 3, 1e-4);
  EXPECT_NEAR(s.crtpwr, 200 * 3, 1e-4);
  EXPECT_NEAR(s.skillpwr, 300 * 3, 1e-4);
  EXPECT_NEAR(s.MaxHealth, 1400, 1e-3);
  EXPECT_NEAR(s.aspd, 110 * 1.2, 1e-3);
  EXPECT_NEAR(s.skillspd, 8.8, 1e-5);
  EXPECT_DOUBLE_EQ(s.avoid, 0.05);
  EXPECT_EQ(s.boy, 1);
}

TEST_F(HeroStatsTest, WornGearRaisesItsValuesAndNamesTheSkins) {
  wear(&UserData::wkey, "weapon_3_1", 5);  // 0.5 × (1 + 0.04 × 5) = 0.6
  wear(&UserData::akey, "armor_2_1", 0);   // 0.25
  user.skey = "shield_9_9";                // worn but not owned: skipped

  const HeroStats s = build("1");
  // The weapon's 0.6 raises attack, critical power and skill power alike: 100 to 160, 200 to 320,
  // 300 to 480. The armor's 0.25 goes to health and leaves defense at 0.1.
  EXPECT_NEAR(s.atk, 160, 1e-4);
  EXPECT_NEAR(s.crtpwr, 320, 1e-4);
  EXPECT_NEAR(s.skillpwr, 480, 1e-4);
  EXPECT_NEAR(s.MaxHealth, 1250, 1e-4);
  EXPECT_DOUBLE_EQ(s.def, 0.1);
  EXPECT_EQ(s.skins.weapon, "weapon_3_1");
  EXPECT_EQ(s.skins.armor, "armor_2_1");
  EXPECT_EQ(s.skins.shield, "shield_0_0");
}

// value + value × stat × (1 + 0.04 × level), left to right: the order shows in the last bit of some values.
TEST_F(HeroStatsTest, GearRaisesAValueInTheRulesOrderOfMultiplication) {
  tables.CharExcels["1"].hp = 3.3;
  tables.EquipmentExcels["armor_1_1"].stat = 0.1f;
  wear(&UserData::akey, "armor_1_1", 2);
  const double hp = 3.3;
  // Kept in float on purpose of the exact comparison below, while the stat is widened to double
  // before it multiplies. Here 3.3 + 3.3 × 0.1 × 1.08 is about 3.6564, and a regrouped formula may
  // miss it by a bit.
  const float level = 1 + 0.04f * 2;
  EXPECT_EQ(build("1").MaxHealth, hp + hp * static_cast<double>(0.1f) * level);
}

TEST_F(HeroStatsTest, ReachDependsOnWeaponJobAndKindOfBuild) {
  EXPECT_FLOAT_EQ(build("1").range, 100);
  // A first build gives the ranged hero 500 × 0.8 = 400, a rebuild 500 × 0.86 = 430.
  EXPECT_FLOAT_EQ(build("3").range, 400);
  EXPECT_FLOAT_EQ(build("3", HeroBuild::Rebuild).range, 430);
  EXPECT_FLOAT_EQ(build("3").range, 400) << "the factors start again from the row";

  wear(&UserData::wkey, "weapon_3_1", 0);
  EXPECT_FLOAT_EQ(build("1").range, 150);
  EXPECT_FLOAT_EQ(build("3").range, 400) << "a ranged hero gains no reach from a weapon";
  EXPECT_NEAR(build("3").atk, 150, 1e-4) << "but its values still do";

  const HeroStats defense =
      buildHeroStats({tables, user, inventory, treasures}, "1", upgrades, HeroBuild::First, kDefenseHero);
  // The same melee hero with the same weapon reaches 150 in the default role.
  EXPECT_FLOAT_EQ(defense.range, 120);
}

TEST_F(HeroStatsTest, SkinsFollowJobAndTheHelmetSwitch) {
  HeroSkins skins{.weapon = "weapon_3_1", .helmet = "helmet_2_2", .armor = "armor_2_1"};
  const auto melee = skinAttachments(skins, 0, false);
  EXPECT_THAT(melee, Contains(Pair("weapon", "weapon_3_1")));
  EXPECT_THAT(melee, Contains(Pair("helmet", "helmet_2_2")));
  // One armor key dresses several body parts, each under its own prefix. The last argument swaps
  // the worn helmet for the bare one, and a ranged job shows its own weapon whatever is worn.
  EXPECT_THAT(melee, Contains(Pair("left_arm", "left_arm_armor_2_1")));
  EXPECT_THAT(melee, Contains(Pair("right_leg", "right_leg_armor_2_1")));
  EXPECT_EQ(melee.size(), 12U);

  const auto ranged = skinAttachments(skins, 2, true);
  EXPECT_THAT(ranged, Contains(Pair("weapon", "range_weapon")));
  EXPECT_THAT(ranged, Contains(Pair("helmet", "helmet_0_0")));
}

}  // namespace
}  // namespace quelbrine
