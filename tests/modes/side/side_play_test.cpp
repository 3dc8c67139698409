// The raid and the duel played through the real game by several accounts on one backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "core/game_manager.h"
#include "driver/driver.h"
#include "driver/script.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "modes/side/boss_scene.h"
#include "support/headless_gl.h"

namespace quelbrine::testing {
namespace {

class SidePlay : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("quelbrine-side-test-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(folder);
  }

  // A player on its own device, on the backend every player of the test shares; the last one quits first.
  std::string play(const std::string& device, const std::string& script) {
    if (driver) driver->run({});
    driver.reset();
    std::filesystem::create_directories(folder / device);
    driver = std::make_unique<driver::Driver>(
        driver::DriverOptions{.dataFolder = folder / device, .backend = (folder / "backend.sqlite").string()}, out);
    return more(script);
  }
  std::string more(const std::string& script) {
    out.str({});
    for (const driver::Command& command : driver::parseScript(script)) driver->execute(command);
    return out.str();
  }
  std::string text(const std::string& path) {
    std::string shown = more("text " + path + "\n");
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
  }
  engine::World& world() { return driver->game().world(); }
  bool shown(const std::string& path) {
    engine::Object* found = world().find(path);
    return found && found->activeInHierarchy();
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::unique_ptr<driver::Driver> driver;
};

constexpr const char* kStrongHero = R"({"1":{"atk":200,"hp":200,"def":150,"aspd":100}})";
constexpr const char* kToTheDuel = "wait 2\ntap pvp\nuntil scene PvP\nwait 1\ntap autoToggleBtn\n";
constexpr const char* kToTheRaid = "wait 2\ntap raid\nwait 1\ntap grid/1/bg\nuntil scene Boss\n";

TEST_F(SidePlay, AFirstDuelWinPutsFivePointsOnTheBoardAndTheNextAddsFive) {
  play("weak", "give stat 10\nenter Weak\nwait 1\n");
  play("strong", std::string("give stat 5000\ngive charList ") + kStrongHero + "\nenter Strong\n" + kToTheDuel);
  EXPECT_EQ(text("OtherName"), "Weak");
  more("until shown Game_Over\nwait 1\n");
  EXPECT_EQ(text("Game_Over/Child/top/top_txt"), "[00FF00]You Win");
  EXPECT_EQ(more("stored pvp\n"), "5\n");
  more("tap Game_Over/Child/YesBtn\nuntil scene Game\n");
  // Automatic battle stays on from the first duel.
  more("wait 2\ntap pvp\nuntil scene PvP\nuntil shown Game_Over\nwait 1\n");
  EXPECT_EQ(text("Game_Over/Child/top/top_txt"), "[00FF00]You Win");
  EXPECT_EQ(more("stored pvp\n"), "10\n");
}

TEST_F(SidePlay, AnOpponentWhoseRecordsThisGameCouldNotHaveWrittenIsReplacedByAIRobot) {
  play("broken", "give stat 100\ngive userData {\"hero\":\"../x\"}\nenter Broken\nwait 1\n");
  play("player", std::string("give stat 100\nenter Player\n") + kToTheDuel + "wait 1\n");
  EXPECT_EQ(text("OtherName"), "AI Robot");
}

TEST_F(SidePlay, AFriendWithAbsurdOrUnusableRecordsFightsAndTheRaidEnds) {
  play("absurd", R"(give charList {"1":{"atk":2147483647,"hp":2147483647,"l":2147483647}}
give treasureList {"1":{"lv":2147483647}}
enter Absurd
wait 1
)");
  play("broken", "give userData {\"hero\":\"../x\"}\nenter Broken\nwait 1\n");
  play("raider", std::string("give friend Absurd\ngive friend Broken\nenter Raider\n") + kToTheRaid + "wait 3\n");
  const auto& heroes = world().find("Boss/GameChild/Charlayer")->children();
  ASSERT_EQ(heroes.size(), 3U);
  EXPECT_EQ(heroes[1].name(), "char1");
  EXPECT_EQ(heroes[2].name(), "char1") << "the unusable friend fights with the default hero";
  more("until shown Game_Over\n");
  EXPECT_FALSE(text("Game_Over/Child/des/text").empty());
}

TEST_F(SidePlay, AFriendsReplyAfterTheWatchdogGaveUpDoesNotBeginTheRaidAndTheTicketComesBackOnce) {
  play("friend", "enter Friend\nwait 1\n");
  play("raider",
       "give BO 3\ngive friend Friend\nenter Raider\nwait 2\ntap raid\nwait 1\nlate ReadData 12\n"
       "tap grid/1/bg\nuntil scene Boss\nwait 9.5\n");
  EXPECT_EQ(text("AlertDialog/Child/text"), "Your friends' data could not be fetched. Please reconnect.");
  more("wait 4\n");
  EXPECT_EQ(world().find("Boss/GameChild/Charlayer")->childCount(), 1U) << "the late reply built no hero";
  EXPECT_FALSE(shown("Boss/camera/HudT/ReadyCount")) << "nor began the raid";
  more("tap AlertDialog/Child/YesBtn\nuntil scene Game\nwait 1\n");
  EXPECT_EQ(more("stored BO\n"), "3\n") << "the entry's ticket, refunded";
}

TEST_F(SidePlay, ARetryIsPaidOnceHoweverOftenItIsPressed) {
  play("raider", std::string("give BO 3\ngive charList ") + kStrongHero + "\nenter Raider\n" + kToTheRaid +
                     "wait 1\ntap autoToggleBtn\nuntil shown Game_Over\nwait 1\n");
  EXPECT_EQ(more("stored BO\n"), "2\n");
  auto* raid = world().find("Boss")->get<BossScene>();
  raid->ReTryClick(nullptr);
  raid->ReTryClick(nullptr);
  raid->ReTryClick(nullptr);
  more("until scene Boss\nwait 2\n");
  EXPECT_EQ(more("stored BO\n"), "1\n");
}

}  // namespace
}  // namespace quelbrine::testing
