/*
 * Checks the rules of growth as plain functions, without a running game: upgrade prices, kill
 * levels, promotions, merging of copies, grade names and combat power. Kill thresholds feed the
 * promotion checks, and gear keys and ranks tie the merge tests to the grade tests. The merges
 * change the list they are given and report an outcome, so the tests look at both. Expected
 * numbers are written out, or for combat power worked out again beside the call.
 */
#include "core/progression.h"

#include <gtest/gtest.h>

namespace quelbrine {
namespace {

TEST(UpgradePrice, FollowsTheHeroNumberAndTheCurve) {
  struct Case {
    HeroStat stat;
    std::int32_t level, hero;
    std::int64_t amount;
    Currency currency;
  };
  // The rows at level 199 price the last step that can be bought, since 200 is the highest level.
  // The currency belongs to the stat: in these rows the two speeds cost rubies and the others
  // gold.
  for (auto c :
       {Case{HeroStat::atk, 0, 1, 1, Currency::gold}, Case{HeroStat::mspd, 0, 1, 1, Currency::rubies},
        Case{HeroStat::hp, 10, 5, 12, Currency::gold}, Case{HeroStat::def, 100, 32, 196'937, Currency::gold},
        Case{HeroStat::aspd, 100, 32, 535, Currency::rubies}, Case{HeroStat::crt, 199, 32, 431'436'526, Currency::gold},
        Case{HeroStat::aspd, 199, 32, 6'488, Currency::rubies}}) {
    auto price = upgradePrice(c.stat, c.level, c.hero);
    EXPECT_EQ(price.amount, c.amount) << c.level << " " << c.hero;
    EXPECT_EQ(price.currency, c.currency);
  }
  EXPECT_TRUE(levelCanRise(199));
  EXPECT_FALSE(levelCanRise(200));
}

TEST(KillLevel, ThresholdsAndLevels) {
  // The later rows grow by 50,000 a level: 195,170 + 10 × 50,000 = 695,170 for level 29, and 470
  // more levels give 24,195,170 for level 499.
  for (auto [level, total] : {std::pair{0, 100},
                              {1, 240},
                              {2, 430},
                              {3, 700},
                              {4, 1'080},
                              {9, 6'940},
                              {18, 145'170},
                              {19, 195'170},
                              {29, 695'170},
                              {499, 24'195'170}})
    EXPECT_EQ(killThreshold(level), total) << level;
  // A threshold is the last kill count of its level, not the first of the next: 100 kills are
  // still level 0 and 101 make level 1.
  for (auto [kills, level] : {std::pair<std::int64_t, std::int32_t>{0, 0},
                              {100, 0},
                              {101, 1},
                              {240, 1},
                              {695'170, 29},
                              {695'171, 30},
                              {24'195'170, 499}})
    EXPECT_EQ(killLevel(kills), level) << kills;
}

TEST(Promotion, NeedsKillLevelsAndDoublesItsPrice) {
  // Kills equal to killThreshold(n) are level n, so a hero without promotions gets the first at
  // level 5 but not at 3, and one with two gets the third at 15 but not at 14. After six
  // promotions even level 499 opens nothing.
  EXPECT_FALSE(promotionOpen(0, killThreshold(3)));
  EXPECT_TRUE(promotionOpen(0, killThreshold(5)));
  EXPECT_FALSE(promotionOpen(2, killThreshold(14)));
  EXPECT_TRUE(promotionOpen(2, killThreshold(15)));
  EXPECT_FALSE(promotionOpen(6, killThreshold(499)));
  std::int64_t first[] = {50, 100, 200, 400, 800, 1'600};
  // The price starts higher for a higher hero and doubles with each promotion already made: 980 ×
  // 2^5 = 31,360 for the sixth of hero 32.
  std::int64_t top[] = {980, 1'960, 3'920, 7'840, 15'680, 31'360};
  for (int l = 0; l < 6; ++l) {
    EXPECT_EQ(promotionPrice("1", l), first[l]);
    EXPECT_EQ(promotionPrice("32", l), top[l]);
  }
}

TEST(Merge, FiveCopiesMakeOneOfTheNextGrade) {
  CharList heroes{{"1", CharData{.have = 7}},
                  {"2", CharData{.have = 1}},
                  {"3", CharData{.have = 12}},
                  {"4", CharData{.have = 4}},
                  {"32", CharData{.have = 9}}};
  // One call merges as many fives as there are: 7 copies leave 2 and give hero 2 one more, while
  // 12 leave 2 and give hero 4 two more, from 4 to 6.
  EXPECT_EQ(mergeHeroCopies(heroes, "1"), MergeOutcome::merged);
  EXPECT_EQ(heroes["1"].have, 2);
  EXPECT_EQ(heroes["2"].have, 2);
  EXPECT_EQ(mergeHeroCopies(heroes, "3"), MergeOutcome::merged);
  EXPECT_EQ(heroes["3"].have, 2);
  EXPECT_EQ(heroes["4"].have, 6);
  EXPECT_EQ(mergeHeroCopies(heroes, "32"), MergeOutcome::top);
  CharList few{{"4", CharData{.have = 4}}};
  EXPECT_EQ(mergeHeroCopies(few, "4"), MergeOutcome::tooFew);
  EXPECT_EQ(few["4"].have, 4);

  // With exactly five copies the old entry stays in the list with a count of 0. The next hero was
  // not owned yet, so its entry is made with just the merged copy and no upgrade levels.
  CharList exact{{"5", CharData{.have = 5}}};
  mergeHeroCopies(exact, "5");
  ASSERT_TRUE(exact.contains("5"));
  EXPECT_EQ(exact["5"].have, 0);
  EXPECT_EQ(exact["6"].have, 1);
  EXPECT_EQ(exact["6"].atk, 0);

  // Gear has three steps in a grade, so rank 3 (weapon_1_3) goes over to rank 4 (weapon_2_1),
  // while rank 17 moves inside its grade to 18 (armor_6_3). A new entry must carry its own key and
  // rank, not those of the gear it was merged from.
  InvenList gear{{"weapon_1_3", EquipmentData{.f = "weapon_1_3", .have = 5, .rank = 3}},
                 {"armor_6_2", EquipmentData{.f = "armor_6_2", .have = 5, .rank = 17}}};
  EXPECT_EQ(mergeGearCopies(gear, "weapon_1_3"), MergeOutcome::merged);
  EXPECT_EQ(gear["weapon_2_1"].f, "weapon_2_1");
  EXPECT_EQ(gear["weapon_2_1"].rank, 4);
  EXPECT_EQ(mergeGearCopies(gear, "armor_6_2"), MergeOutcome::merged);
  EXPECT_EQ(gear["armor_6_3"].rank, 18);
  gear["armor_6_3"].have = 5;
  EXPECT_EQ(mergeGearCopies(gear, "armor_6_3"), MergeOutcome::top);

  // Houses end at 30, where heroes go on to 32. The refused merge takes no copies from house 30,
  // so the later one from 29 brings it from 5 to 6.
  HouseList houses{{"29", HouseData{.have = 5}}, {"30", HouseData{.have = 5}}};
  EXPECT_EQ(mergeHouseCopies(houses, "30"), MergeOutcome::top);
  EXPECT_EQ(mergeHouseCopies(houses, "29"), MergeOutcome::merged);
  EXPECT_EQ(houses["30"].have, 6);
}

TEST(Grades, LettersAndGearKeys) {
  EXPECT_EQ(gradeLetter(1), "F");
  EXPECT_EQ(gradeLetter(8), "S");
  EXPECT_EQ(gradeLetter(18), "RR");
  EXPECT_EQ(gradeLetter(30), "TT");
  EXPECT_EQ(gradeLetter(32), "G");
  EXPECT_EQ(gradeLetter(53), "Z");
  EXPECT_EQ(gradeLetter(54), "");
  // Rank 8 gives grade (8 - 1) / 3 + 1 = 3 and step (8 - 1) % 3 + 1 = 2. gearGrade goes the other
  // way and returns no value for a key that lacks a number or has a letter in its place.
  EXPECT_EQ(gearKey("helmet", 8), "helmet_3_2");
  EXPECT_EQ(gearKey("weapon", 1), "weapon_1_1");
  EXPECT_EQ(gearKey("armor", 10), "armor_4_1");
  EXPECT_EQ(gearGrade("weapon_3_2")->rank, 8);
  EXPECT_FALSE(gearGrade("weapon_3"));
  EXPECT_FALSE(gearGrade("weapon_x_2"));
}

TEST(CombatPower, CountsLevelsPromotionTreasuresAndGearButNotSpeeds) {
  UserData user;
  Table<TreasureExcel> rows{{"2", TreasureExcel{.value = 10}}};
  // Hero 1 without upgrades counts 7 × 1 for its other stats and 1 for attack, times 2000. The
  // treasure row alone adds nothing as long as the treasure is not owned.
  EXPECT_DOUBLE_EQ(EquipmentPopup::getTotalStat(user, "1", CharData{}, {}, {}, rows), 16'000);

  CharData fast{.aspd = 150, .mspd = 80};
  EXPECT_DOUBLE_EQ(EquipmentPopup::getTotalStat(user, "1", fast, {}, {}, rows), 16'000);

  // atk of hero 2 at level 10, promoted twice: 2 × 1.6 × 1.42; treasure "2" at level 3 adds 30 %.
  CharData strong{.atk = 10, .l = 2};
  // The brackets are computed in float and widened afterwards, which keeps the rounding of float
  // factors in the expected value. Attack comes to about 4.544, and the whole to 2000 × (14 +
  // 4.544 + 1.3632) = 39,814.4.
  double atk = 2 * double(0.3F * 2 + 1) * double(0.042F * 10 + 1);
  double expected = 2000 * (7 * 2 + atk + atk * double(3 * 10.0F * 0.01F));
  TreasureList owned{{"2", TreasureData{.lv = 3}}};
  EXPECT_NEAR(EquipmentPopup::getTotalStat(user, "2", strong, {}, owned, rows), expected, 1e-6);

  user.wkey = "weapon_2_1";
  InvenList gear{{"weapon_2_1", EquipmentData{.f = "weapon_2_1", .rank = 4, .l = 5}}};
  // The weapon adds its rank times its level factor: 4 × (1 + 0.042 × 5) = 4.84, times 2000 is
  // 9,680 on top of the bare 16,000.
  double withWeapon = 16'000 + 2000 * double((0.042F * 5 + 1) * 4);
  EXPECT_NEAR(EquipmentPopup::getTotalStat(user, "1", CharData{}, gear, {}, rows), withWeapon, 1e-6);
  user.wkey = "weapon_9_9";  // not owned: nothing is worn
  EXPECT_DOUBLE_EQ(EquipmentPopup::getTotalStat(user, "1", CharData{}, gear, {}, rows), 16'000);
}

}  // namespace
}  // namespace quelbrine
