// The pace that the tables promise, played through the real game: a player who never upgrades, and the top
// grades at their caps in the last raid level.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/game_manager.h"
#include "core/progression.h"
#include "core/tables.h"
#include "driver/driver.h"
#include "driver/object_path.h"
#include "engine/resources/paths.h"
#include "engine/widgets/label.h"
#include "pace/pace_bot.h"
#include "screens/heroes/summon_rules.h"
#include "support/headless_gl.h"

namespace {

constexpr double kMinute = 60;
constexpr int kLastRaidLevel = 22;

TEST(Pace, APlayerWhoNeverUpgradesFellsTheFirstBossSoonAndIsStoppedBetweenStagesEightAndTwentyFive) {
  pace::PaceBot bot({.seed = 3, .spends = false});
  bot.begin();
  bot.play(2 * kMinute);
  EXPECT_GE(bot.progress().maxstage, 2) << "the first boss still stands after two minutes";
  bot.play(38 * kMinute);
  const pace::Progress stopped = bot.progress();
  bot.play(20 * kMinute);
  const pace::Progress later = bot.progress();
  EXPECT_EQ(later.maxstage, stopped.maxstage) << "still climbing after 40 minutes";
  EXPECT_GE(later.maxstage, 8);
  EXPECT_LE(later.maxstage, 25);
}

// A player who spends what it earns, and buys nothing, has within its first hour five heroes, the fifth defense
// wave, the first explore day and the first raid level behind it.
TEST(Pace, WithinTheFirstHourASpendingPlayerOwnsFiveHeroesAndClearsEachModesFirstGoal) {
  pace::PaceBot bot({.seed = 3});
  bot.begin();
  bot.play(60 * kMinute);
  const pace::Progress hour = bot.progress();
  EXPECT_GE(hour.heroes, 5);
  EXPECT_GT(hour.maxwave, 5) << "the best wave is the one reached, past the last cleared";
  EXPECT_GE(hour.maxmeter, 2) << "the first explore day cleared";
  EXPECT_GE(hour.raidsWon, 1);
}

// The records of a player who owns the top hero with every stat at its level cap and every promotion, wears the
// top rank of each kind of gear at its level cap, holds every treasure at its top level, and has every raid level
// open.
std::string topGradeRecords(const quelbrine::Tables& tables) {
  const int top = quelbrine::kTopHero, cap = quelbrine::CharacterPopup::MaxLevel;
  std::string script = fmt::format(
      "give charList {{\"{0}\":{{\"have\":1,\"hp\":{1},\"atk\":{1},\"def\":{1},\"crt\":{1},\"crtpwr\":{1},"
      "\"skillpwr\":{1},\"pierce\":{1},\"avoid\":{1},\"aspd\":{1},\"mspd\":{1},\"l\":{2}}}}}\n",
      top, cap, quelbrine::kMaxPromotion);
  std::string gear, treasures;
  for (const char* kind : {"weapon", "shield", "helmet", "armor"}) {
    const std::string key = quelbrine::gearKey(kind, quelbrine::kTopGearRank);
    gear += fmt::format("{0}\"{1}\":{{\"f\":\"{1}\",\"have\":1,\"rank\":{2},\"l\":{3}}}", gear.empty() ? "" : ",", key,
                        quelbrine::kTopGearRank, cap);
  }
  for (const auto& [key, row] : tables.TreasureExcels)
    treasures += fmt::format("{0}\"{1}\":{{\"lv\":{2},\"h\":1}}", treasures.empty() ? "" : ",", key, row.max);
  script += "give invenList {" + gear + "}\ngive treasureList {" + treasures + "}\n";
  script += fmt::format(
      "give userData {{\"hero\":\"{0}\",\"maxboss\":{1},\"wkey\":\"{2}\",\"skey\":\"{3}\",\"hkey\":\"{4}\","
      "\"akey\":\"{5}\"}}\n",
      top, kLastRaidLevel, quelbrine::gearKey("weapon", quelbrine::kTopGearRank),
      quelbrine::gearKey("shield", quelbrine::kTopGearRank), quelbrine::gearKey("helmet", quelbrine::kTopGearRank),
      quelbrine::gearKey("armor", quelbrine::kTopGearRank));
  return script + "give BO 3\n";
}

TEST(Pace, TheTopGradesFullyRaisedWinTheLastRaidLevelAlone) {
  engine::resources::setRoot({});
  quelbrine::Tables tables;
  ASSERT_FALSE(quelbrine::readExels(tables));
  std::ostringstream out;
  driver::Driver drive({.seed = 1}, out);
  const auto run = [&](const std::string& script) {
    for (const driver::Command& command : driver::parseScript(script)) drive.execute(command);
  };
  run(topGradeRecords(tables) + "enter Champion\nwait 2\ntap raid\nuntil shown BossPopup\nwait 1\ntap BossPopup/" +
      std::to_string(kLastRaidLevel) +
      "\nuntil scene Boss\nwait 1\ntap autoToggleBtn\nuntil shown Game_Over/YesBtn\nwait 1\n");
  const auto* result = driver::findPath(drive.game().world(), "Game_Over/Child/top/top_txt");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->get<engine::widgets::Label>()->text(), "[00FF00]Boss Clear");
  EXPECT_EQ(quelbrine::GameManager::Instance()->userData.maxboss, kLastRaidLevel + 1);
}

}  // namespace
