/*
 * Checks how another player's stored records become a fighter for this game, or are refused. The
 * records arrive as JSON text by key, and readOtherPlayer measures them against the tables: an
 * absent key keeps its default, unreadable text or an unknown hero yields no player at all, and
 * the remaining values are clamped or dropped one by one.
 */
#include "modes/side/other_player.h"

#include <gtest/gtest.h>

namespace quelbrine {
namespace {

// Heroes 1 and 7, one weapon and one treasure with a maximum of 50; whatever else a record names
// counts as unknown.
Tables tables() {
  Tables t;
  t.CharExcels.emplace("1", CharExcel{.index = "1"});
  t.CharExcels.emplace("7", CharExcel{.index = "7"});
  t.EquipmentExcels.emplace("weapon_2_1", EquipmentExcel{.name = "weapon_2_1"});
  t.TreasureExcels.emplace("3", TreasureExcel{.name = "3", .max = 50});
  return t;
}

TEST(OtherPlayer, MissingKeysKeepTheirDefaults) {
  const auto p = readOtherPlayer({}, tables());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->user.hero, "1");
  EXPECT_TRUE(p->heroes.empty());
  // With no hero owned, hero() must still return a zeroed record that can be read.
  EXPECT_FALSE(p->ownsHero());
  EXPECT_EQ(p->hero().l, 0);
}

TEST(OtherPlayer, UnreadableRecordsOrAnUnknownHeroCannotBeBuilt) {
  const Tables t = tables();
  EXPECT_FALSE(readOtherPlayer({{"userData", "not json"}}, t));
  EXPECT_FALSE(readOtherPlayer({{"charList", "[1,2]"}}, t));
  EXPECT_FALSE(readOtherPlayer({{"userData", R"({"hero":"99"})"}}, t));
  EXPECT_FALSE(readOtherPlayer({{"userData", R"({"hero":"../../x"})"}}, t));
}

TEST(OtherPlayer, AbsurdLevelsAreHeldToTheirCaps) {
  const auto p = readOtherPlayer(
      {{"userData", R"({"hero":"7","wkey":"weapon_2_1","akey":"armor_9_9"})"},
       {"charList", R"({"7":{"atk":2147483647,"hp":-5,"l":99999},"66":{"atk":1}})"},
       {"invenList", R"({"weapon_2_1":{"f":"evil_attachment","l":2000000000,"rank":400},"armor_9_9":{"l":1}})"},
       {"treasureList", R"({"3":{"lv":900000},"999":{"lv":1}})"}},
      tables());
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->ownsHero());
  // Both ends are clamped: 2147483647 comes down to 200, and the -5 below comes up to 0.
  EXPECT_EQ(p->hero().atk, 200);
  EXPECT_EQ(p->hero().hp, 0);
  EXPECT_EQ(p->hero().l, 6);
  EXPECT_EQ(p->heroes.size(), 1U) << "heroes this game lacks are dropped";
  ASSERT_EQ(p->inventory.size(), 1U);
  EXPECT_EQ(p->inventory.at("weapon_2_1").f, "weapon_2_1") << "a skin is its own key";
  EXPECT_EQ(p->inventory.at("weapon_2_1").l, 200);
  EXPECT_EQ(p->user.wkey, "weapon_2_1");
  EXPECT_EQ(p->user.akey, "") << "unknown gear is not worn";
  EXPECT_EQ(p->treasures.at("3").lv, 50);
  EXPECT_EQ(p->treasures.count("999"), 0U);
}

}  // namespace
}  // namespace quelbrine
