// The shipped design tables: each loads, holds every key the game can ask for, and keeps the promises of the
// design: summons always draw, each grade beats the last, and no treasure takes an enemy's stat to nothing.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/tables.h"
#include "core/weighted_randomizer.h"
#include "engine/resources/paths.h"

namespace quelbrine {
namespace {

constexpr int kHeroes = 32, kGearRanks = 18, kHousesAndTowers = 30, kTreasures = 28, kQuests = 15;
constexpr int kRaidLevels = 22;
constexpr const char* kGearTypes[] = {"weapon", "shield", "helmet", "armor"};

std::string gearKey(const char* type, int rank) {
  return std::string(type) + "_" + std::to_string((rank - 1) / 3 + 1) + "_" + std::to_string((rank - 1) % 3 + 1);
}

class DesignTables : public testing::Test {
 protected:
  DesignTables() {
    engine::resources::setRoot({});
    failure = readExels(tables);
  }

  Tables tables;
  std::optional<TableFailure> failure;
};

TEST_F(DesignTables, LoadWithEveryKeyOverItsRange) {
  ASSERT_EQ(failure, std::nullopt) << failure->file;
  for (int key = 1; key <= kHeroes; ++key) {
    const auto hero = tables.CharExcels.find(std::to_string(key));
    ASSERT_NE(hero, tables.CharExcels.end()) << "hero " << key;
    EXPECT_FALSE(hero->second.title.empty()) << "hero " << key;
    EXPECT_TRUE(hero->second.job >= 0 && hero->second.job <= 4) << "hero " << key;
    EXPECT_GT(hero->second.height, 0) << "hero " << key;
  }
  for (const char* type : kGearTypes)
    for (int rank = 1; rank <= kGearRanks; ++rank) {
      const auto gear = tables.EquipmentExcels.find(gearKey(type, rank));
      ASSERT_NE(gear, tables.EquipmentExcels.end()) << gearKey(type, rank);
      EXPECT_FALSE(gear->second.title.empty()) << gear->first;
    }
  for (int key = 1; key <= kHousesAndTowers; ++key) {
    ASSERT_TRUE(tables.HouseExcels.contains(std::to_string(key))) << "house " << key;
    ASSERT_TRUE(tables.TowerExcels.contains(std::to_string(key))) << "tower " << key;
    EXPECT_FALSE(tables.HouseExcels.at(std::to_string(key)).title.empty()) << "house " << key;
    EXPECT_FALSE(tables.TowerExcels.at(std::to_string(key)).title.empty()) << "tower " << key;
  }
  for (int key = 1; key <= kTreasures; ++key) {
    const auto treasure = tables.TreasureExcels.find(std::to_string(key));
    ASSERT_NE(treasure, tables.TreasureExcels.end()) << "treasure " << key;
    EXPECT_GE(treasure->second.max, 1) << "treasure " << key;
    EXPECT_NE(treasure->second.des.find("{0}"), std::string::npos) << "treasure " << key << " shows its effect";
  }
  // The odds panel reads row 1 too; the summon reads rows 2 to 12.
  for (int key = 1; key <= 12; ++key) EXPECT_TRUE(tables.DrawExcels.contains(std::to_string(key))) << key;
}

// Quests "0" to "4" measure lifetime records, "5" to "9" are daily and "10" to "14" their weekly twins; every
// goal and reward is of a kind that the quest screen reads.
TEST_F(DesignTables, QuestsAreLifetimeDailyAndWeekly) {
  ASSERT_EQ(failure, std::nullopt);
  static const std::regex kGrowth(R"([am]:\d+(\.\d+)?)"), kReward(R"([rg]:\d+)");
  for (int key = 0; key < kQuests; ++key) {
    const auto quest = tables.QuestExcels.find(std::to_string(key));
    ASSERT_NE(quest, tables.QuestExcels.end()) << "quest " << key;
    const QuestExcel& row = quest->second;
    EXPECT_EQ(row.day, key < 5 ? 0 : key < 10 ? 1 : 7) << "quest " << key;
    EXPECT_GE(row.init, 1) << "quest " << key;
    EXPECT_TRUE(std::regex_match(row.increase, kGrowth)) << "quest " << key << ": " << row.increase;
    EXPECT_TRUE(std::regex_match(row.reward, kReward)) << "quest " << key << ": " << row.reward;
    EXPECT_NE(row.des.find("{0}"), std::string::npos) << "quest " << key << " shows its goal";
    if (key >= 5) {
      EXPECT_EQ(row.add, 0) << "quest " << key << ": a timed goal stays put";
    }
  }
  for (int key = 5; key < 10; ++key)  // the weekly twin asks for more than its daily quest
    EXPECT_GT(tables.QuestExcels.at(std::to_string(key + 5)).init, tables.QuestExcels.at(std::to_string(key)).init);
}

// The summon adds the rates of rows 12 (gear: 7) down to 2 as weights, fills the window's base grade, and the
// picker draws only when all of them sum to exactly 1 from the smallest up: at every draw level and bonus.
TEST_F(DesignTables, SummonWeightsPassThePickerInEveryWindow) {
  ASSERT_EQ(failure, std::nullopt);
  struct Kind {
    const char* name;
    int topRow, levelCap;
  };
  for (const Kind kind : {Kind{"heroes", 12, 20}, Kind{"houses and towers", 12, 18}, Kind{"gear", 7, 9}})
    for (int level = 1; level <= kind.levelCap; ++level)
      for (int bonus : {0, 2}) {
        WeightedRandomization::WeightedRandomizer<int> picker;
        picker.Provider = [] { return 0.0; };
        for (int row = kind.topRow; row >= 2; --row)
          picker.AddOrUpdateWeight(level + bonus + row - 1, tables.DrawExcels.at(std::to_string(row)).rate * 0.01f);
        picker.makefull(level + bonus);
        EXPECT_TRUE(picker.CalculateAdjustedWeights()) << kind.name << " at level " << level << " + " << bonus;
        EXPECT_EQ(picker.GetNext(), level + bonus + kind.topRow - 1) << "the rarest grade is the window's top";
      }
  float rest = 100;
  for (int row = 2; row <= 12; ++row) rest -= tables.DrawExcels.at(std::to_string(row)).rate;
  EXPECT_NEAR(tables.DrawExcels.at("1").rate, rest, 1e-3) << "row 1 shows the base grade's chance";
  EXPECT_GT(rest, 0);
}

// A hero's fighting power, hit points times damage per second (crits at three times the attack), ignoring the
// slower stats that every grade shares.
double heroPower(const CharExcel& hero) {
  return hero.hp * hero.atk * (1 + 2 * std::min(hero.crt, 1.0)) * (1 + hero.pierce);
}

TEST_F(DesignTables, EachGradeIsWorthItsFiveCopies) {
  ASSERT_EQ(failure, std::nullopt);
  // One hero of the next grade stands for five of the last: it must outfight one of them by far.
  constexpr double kHeroStep = 1.5;
  for (int key = 2; key <= kHeroes; ++key)
    EXPECT_GT(heroPower(tables.CharExcels.at(std::to_string(key))),
              kHeroStep * heroPower(tables.CharExcels.at(std::to_string(key - 1))))
        << "hero " << key;
  for (const char* type : kGearTypes)
    for (int rank = 2; rank <= kGearRanks; ++rank) {
      const EquipmentExcel &next = tables.EquipmentExcels.at(gearKey(type, rank)),
                           &last = tables.EquipmentExcels.at(gearKey(type, rank - 1));
      EXPECT_GT(next.stat, last.stat * 1.1f) << next.name;
      EXPECT_GT(next.gold, last.gold) << next.name;
    }
  for (int key = 2; key <= kHousesAndTowers; ++key) {
    const std::string next = std::to_string(key), last = std::to_string(key - 1);
    EXPECT_GT(tables.HouseExcels.at(next).hp, tables.HouseExcels.at(last).hp * 1.1f) << "house " << key;
    EXPECT_GE(tables.HouseExcels.at(next).def, tables.HouseExcels.at(last).def) << "house " << key;
    // A tower's attack is shared among the shots of its variant, so the whole volley is what grows.
    EXPECT_GT(tables.TowerExcels.at(next).atk, tables.TowerExcels.at(last).atk * 1.1f) << "tower " << key;
  }
}

// The enemy treasures "11" to "22" take lv x value % off a stat; at the top level something must be left.
TEST_F(DesignTables, NoTreasureAtItsTopLevelTakesAStatToZero) {
  ASSERT_EQ(failure, std::nullopt);
  for (const auto& [key, treasure] : tables.TreasureExcels) {
    EXPECT_GT(treasure.value, 0) << "treasure " << key << " does something";
    if (std::stoi(key) < 11 || std::stoi(key) > 22) continue;
    constexpr double kStat = 1000;
    const double left = kStat - kStat * treasure.max * treasure.value * 0.01f;
    EXPECT_GT(left, 0) << "treasure " << key << " at level " << treasure.max;
  }
}

std::vector<pugi::xml_node> rowsOf(const pugi::xml_document& document) {
  std::vector<pugi::xml_node> rows;
  for (const pugi::xpath_node& node : document.select_nodes("//t | //T")) rows.push_back(node.node());
  return rows;
}

bool isInteger(const char* text) {
  int value = 0;
  const std::string_view view = text;
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  return !view.empty() && error == std::errc() && end == view.data() + view.size();
}

// Each attack entry is a kind ("n" melee, "r" ranged, "m" charge) and its reach; a ranged reach is one number.
bool isAttackList(const std::string& text) {
  static const std::regex kAttacks(R"(([nm]\d+(_\d+)?|r\d+)(&([nm]\d+(_\d+)?|r\d+))*)");
  return std::regex_match(text, kAttacks);
}

// Regular enemies 0 to 39 (the defense mode's small bosses among them) and bosses 100 to 122, once each.
TEST(EnemyTables, EveryEnemyOnceWithItsAttacksReachesAndHeight) {
  engine::resources::setRoot({});
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((engine::resources::root() / "XmlData/enemy.xml").c_str()));
  std::set<int> ids;
  for (const pugi::xml_node& row : rowsOf(document)) {
    const int id = row.attribute("enemy").as_int(-1);
    ASSERT_TRUE(isInteger(row.attribute("enemy").value()) && ids.insert(id).second) << "enemy " << id;
    EXPECT_TRUE(isAttackList(row.attribute("attack_type").value())) << "enemy " << id;
    EXPECT_TRUE(isInteger(row.attribute("height").value()) && row.attribute("height").as_int() > 0) << id;
    EXPECT_GT(row.attribute("mspd").as_float(), 0) << "enemy " << id;
  }
  std::set<int> expected;
  for (int id = 0; id < 40; ++id) expected.insert(id);
  for (int id = 100; id <= 122; ++id) expected.insert(id);
  EXPECT_EQ(ids, expected);
}

// Raid levels 1 to 22, each a boss of the enemy table that is harder and pays more than the level before.
TEST(EnemyTables, RaidLevelsGrowFromOneToTwentyTwo) {
  engine::resources::setRoot({});
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((engine::resources::root() / "XmlData/boss.xml").c_str()));
  std::map<int, pugi::xml_node> levels;
  for (const pugi::xml_node& row : rowsOf(document))
    ASSERT_TRUE(levels.emplace(row.attribute("day").as_int(), row).second) << "level " << row.attribute("day").value();
  ASSERT_EQ(levels.size(), static_cast<std::size_t>(kRaidLevels));
  EXPECT_EQ(levels.begin()->first, 1);
  EXPECT_EQ(levels.rbegin()->first, kRaidLevels);
  double hp = 0, atk = 0;
  int reward = 0;
  for (const auto& [level, row] : levels) {
    const int enemy = row.attribute("enemy").as_int();
    EXPECT_TRUE(enemy >= 100 && enemy <= 122) << "level " << level;
    EXPECT_TRUE(isAttackList(row.attribute("attack_type").value())) << "level " << level;
    for (const char* integer : {"enemy", "height", "reward", "day"})
      EXPECT_TRUE(isInteger(row.attribute(integer).value())) << "level " << level << " " << integer;
    EXPECT_GT(row.attribute("hp").as_double(), hp) << "level " << level;
    EXPECT_GT(row.attribute("atk").as_double(), atk) << "level " << level;
    EXPECT_GT(row.attribute("reward").as_int(), reward) << "level " << level;
    EXPECT_LT(row.attribute("def").as_double(), 1) << "level " << level << " can be hurt";
    hp = row.attribute("hp").as_double();
    atk = row.attribute("atk").as_double();
    reward = row.attribute("reward").as_int();
  }
}

}  // namespace
}  // namespace quelbrine
