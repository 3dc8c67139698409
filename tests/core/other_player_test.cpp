// Another player's records are outside input: whatever they hold, what reaches the view is a hero, gear and
// treasures of this game's tables, with levels in their ranges.
#include "core/other_player.h"

#include <gtest/gtest.h>

namespace quelbrine {
namespace {

// Knows heroes 1 and 2, two pieces of gear and one treasure with a maximum of 30. Other keys in
// these tests are unknown ones.
Tables smallTables() {
  Tables tables;
  tables.CharExcels.emplace("1", CharExcel{.index = "1"});
  tables.CharExcels.emplace("2", CharExcel{.index = "2"});
  tables.EquipmentExcels.emplace("weapon_1_1", EquipmentExcel{.name = "weapon_1_1", .stat = 0.3F, .gold = 50});
  tables.EquipmentExcels.emplace("armor_6_3", EquipmentExcel{.name = "armor_6_3", .stat = 2, .gold = 900});
  tables.TreasureExcels.emplace("1", TreasureExcel{.name = "1", .value = 5, .max = 30});
  return tables;
}

// Builds the backend's answer from key and text pairs, with the records marked public.
backend::DataMap reply(std::initializer_list<std::pair<const char*, const char*>> records) {
  backend::DataMap data;
  for (auto [key, text] : records) data[key] = {text, backend::Visibility::Public};
  return data;
}

TEST(OtherPlayer, TextThatDoesNotParseLeavesTheDefaults) {
  // Some texts are broken JSON and others are valid JSON of the wrong shape, such as a number
  // where the hero's text belongs. The same text goes into the four records, so one bad record
  // cannot be covered by a good one.
  for (const char* text : {"", "{", "null", "[1,2]", "\"userData\"", "{\"hero\": 2}", "{\"hero\": {\"x\": 1}}"}) {
    const OtherPlayer other = readOtherPlayer(
        reply({{"userData", text}, {"charList", text}, {"invenList", text}, {"treasureList", text}}), smallTables());
    EXPECT_EQ(other.hero, "1") << text << ": a new player's hero";
    // The one entry of a new player, not an empty list.
    EXPECT_EQ(other.charList.size(), 1U) << text;
    EXPECT_TRUE(other.invenList.empty()) << text;
    EXPECT_TRUE(other.treasureList.empty()) << text;
    EXPECT_TRUE(other.userData.wkey.empty()) << text;
  }
}

TEST(OtherPlayer, AHeroNoTableHoldsShowsOnlyTheName) {
  // These records do parse, so the default hero does not step in: an unknown hero gives nullopt.
  // Keys must match exactly, so "1 " with its space is not hero 1.
  for (const char* hero : {"33", "0", "-1", "../Prefabs/shopPopup", "1 ", "", "99999999999999999999"}) {
    const std::string user = std::string(R"({"hero":")") + hero + R"("})";
    const OtherPlayer other = readOtherPlayer(reply({{"userData", user.c_str()}}), smallTables());
    EXPECT_FALSE(other.hero.has_value()) << hero;
  }
}

TEST(OtherPlayer, GearKeysNoTableHoldsAreDroppedAndASkinIsAlwaysItsOwnKey) {
  const OtherPlayer other = readOtherPlayer(
      reply(
          {{"userData", R"({"hero":"2","wkey":"weapon_1_1","akey":"armor_9_9","skey":"../../x","hkey":"helmet_1_1"})"},
           {"invenList", R"({"weapon_1_1":{"f":"../Skeletons/evil","have":-3,"rank":999,"l":100000},
                               "armor_9_9":{"f":"armor_9_9","have":1,"rank":27,"l":0},
                               "../../x":{"f":"x","have":1,"rank":1,"l":0},
                               "armor_6_3":{"f":"armor_6_3","have":1,"rank":-4,"l":-8}})"}}),
      smallTables());
  // Four keys come in, and the two that the equipment table holds stay.
  ASSERT_EQ(other.invenList.size(), 2U);
  const EquipmentData& weapon = other.invenList.at("weapon_1_1");
  // The record's f pointed elsewhere; it is replaced by the entry's own key.
  EXPECT_EQ(weapon.f, "weapon_1_1");
  EXPECT_EQ(weapon.rank, 1) << "the rank its key names";
  // A level of 100000 is cut to 200, and the count of -3 below is raised to 0.
  EXPECT_EQ(weapon.l, 200);
  EXPECT_EQ(weapon.have, 0);
  const EquipmentData& armor = other.invenList.at("armor_6_3");
  // The -4 of the record is ignored. Both ranks fit (first number - 1) * 3 + second number: 1_1
  // gives 1 and 6_3 gives 5 * 3 + 3 = 18.
  EXPECT_EQ(armor.rank, 18);
  EXPECT_EQ(armor.l, 0);
  EXPECT_EQ(other.userData.wkey, "weapon_1_1");
  EXPECT_EQ(other.userData.akey, "") << "worn but held by no table: the slot shows empty";
  EXPECT_EQ(other.userData.skey, "");
  EXPECT_EQ(other.userData.hkey, "") << "a key of the table that the player does not own";
}

TEST(OtherPlayer, LevelsPromotionsAndTreasuresAreHeldToTheirRanges) {
  const OtherPlayer other = readOtherPlayer(
      reply({{"userData", R"({"hero":"2"})"},
             {"charList", R"({"2":{"have":1,"atk":2147483647,"hp":-5,"crt":250,"l":40,"kill":-9},"77":{"have":9}})"},
             {"treasureList", R"({"1":{"lv":9999,"h":-1},"50":{"lv":1,"h":1}})"}}),
      smallTables());
  ASSERT_EQ(other.hero, "2");
  const CharData& hero = other.charList.at("2");
  // Even the largest 32-bit int is cut to 200, and the -5 of hp is raised to 0.
  EXPECT_EQ(hero.atk, 200);
  EXPECT_EQ(hero.hp, 0);
  EXPECT_EQ(hero.crt, 200);
  // A hero's l ends at 6, while the l of gear goes up to 200.
  EXPECT_EQ(hero.l, 6);
  EXPECT_EQ(hero.kill, 0);
  // An entry for a hero that is not in the tables is dropped, not clamped.
  EXPECT_FALSE(other.charList.contains("77"));
  ASSERT_EQ(other.treasureList.size(), 1U);
  // The limit is the max of this treasure in the table, so 9999 becomes 30.
  EXPECT_EQ(other.treasureList.at("1").lv, 30);
  EXPECT_EQ(other.treasureList.at("1").h, 0);
}

}  // namespace
}  // namespace quelbrine
