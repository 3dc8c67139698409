// The raid and the duel played through the real game by several accounts on one backend.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/progression.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "modes/side/boss_scene.h"
#include "modes/side/explore_scene.h"
#include "support/driven_game.h"

namespace quelbrine::testing {
namespace {

// Accounts take turns on one backend, so what one has stored is what a later one meets as opponent
// or friend.
class SidePlay : public SharedBackendGame {
 protected:
  // Switches to the account before running the script. Later run() calls continue as that account,
  // so the order of play() calls matters.
  std::string play(const std::string& who, const std::string& script) {
    as(who);
    return run(script);
  }
};

constexpr const char* kStrongHero = R"({"1":{"atk":200,"hp":200,"def":150,"aspd":100}})";
// The last tap turns automatic battle on, and the setting outlives the duel. That is why the
// second duel below spells out its steps without this tap.
constexpr const char* kToTheDuel = "wait 2\ntap pvp\nuntil scene PvP\nwait 1\ntap autoToggleBtn\n";
constexpr const char* kToTheRaid = "wait 2\ntap raid\nwait 1\ntap grid/1/bg\nuntil scene Boss\n";

TEST_F(SidePlay, AFirstDuelWinPutsFivePointsOnTheBoardAndTheNextAddsFive) {
  // The opponent must have entered before the strong account looks for one.
  play("weak", "give stat 10\nenter Weak\nwait 1\n");
  play("strong", std::string("give stat 5000\ngive charList ") + kStrongHero + "\nenter Strong\n" + kToTheDuel);
  EXPECT_EQ(text("OtherName"), "Weak");
  run("until shown Game_Over\nwait 1\n");
  EXPECT_EQ(text("Game_Over/Child/top/top_txt"), "[00FF00]You Win");
  EXPECT_EQ(run("stored pvp\n"), "5\n");
  run("tap Game_Over/Child/YesBtn\nuntil scene Game\n");
  // Automatic battle stays on from the first duel.
  run("wait 2\ntap pvp\nuntil scene PvP\nuntil shown Game_Over\nwait 1\n");
  EXPECT_EQ(text("Game_Over/Child/top/top_txt"), "[00FF00]You Win");
  // The points add up across duels: 5 from the first win and 5 from this one.
  EXPECT_EQ(run("stored pvp\n"), "10\n");
}

TEST_F(SidePlay, AnOpponentWhoseRecordsThisGameCouldNotHaveWrittenIsReplacedByAIRobot) {
  // This hero key is in no table, so the record cannot be built into a fighter and the duel needs
  // a replacement.
  play("broken", "give stat 100\ngive userData {\"hero\":\"../x\"}\nenter Broken\nwait 1\n");
  play("player", std::string("give stat 100\nenter Player\n") + kToTheDuel + "wait 1\n");
  EXPECT_EQ(text("OtherName"), "AI Robot");
}

TEST_F(SidePlay, AFriendWithAbsurdOrUnusableRecordsFightsAndTheRaidEnds) {
  // Absurd's values are readable and merely far too high, so its hero can still fight; Broken's
  // hero key is unknown, so nothing can be built from its record.
  play("absurd", R"(give charList {"1":{"atk":2147483647,"hp":2147483647,"l":2147483647}}
give treasureList {"1":{"lv":2147483647}}
enter Absurd
wait 1
)");
  play("broken", "give userData {\"hero\":\"../x\"}\nenter Broken\nwait 1\n");
  play("raider", std::string("give friend Absurd\ngive friend Broken\nenter Raider\n") + kToTheRaid + "wait 3\n");
  const auto& heroes = world().find("Boss/GameChild/Charlayer")->children();
  // The player's own hero comes first, followed by one for each friend, usable or not.
  ASSERT_EQ(heroes.size(), 3U);
  EXPECT_EQ(heroes[1].name(), "char1");
  EXPECT_EQ(heroes[2].name(), "char1") << "the unusable friend fights with the default hero";
  run("until shown Game_Over\n");
  // Either outcome will do here; what counts is that the raid reaches a result with a text.
  EXPECT_FALSE(text("Game_Over/Child/des/text").empty());
}

TEST_F(SidePlay, AFriendsReplyAfterTheWatchdogGaveUpDoesNotBeginTheRaidAndTheTicketComesBackOnce) {
  play("friend", "enter Friend\nwait 1\n");
  // The friend's data is held back for 12 seconds, longer than the watchdog is willing to wait.
  // After 9.5 seconds the dialog is up; the 4 seconds further down reach 13.5, by which time the
  // late reply has come in.
  play("raider",
       "give BO 3\ngive friend Friend\nenter Raider\nwait 2\ntap raid\nwait 1\nlate ReadData 12\n"
       "tap grid/1/bg\nuntil scene Boss\nwait 9.5\n");
  EXPECT_EQ(text("AlertDialog/Child/text"), "Your friends' data could not be fetched. Please reconnect.");
  run("wait 4\n");
  EXPECT_EQ(world().find("Boss/GameChild/Charlayer")->childCount(), 1U) << "the late reply built no hero";
  EXPECT_FALSE(shown("Boss/camera/HudT/ReadyCount")) << "nor began the raid";
  run("tap AlertDialog/Child/YesBtn\nuntil scene Game\nwait 1\n");
  // Three at the start, one taken by the entry and one given back; a second refund would show as
  // 4.
  EXPECT_EQ(run("stored BO\n"), "3\n") << "the entry's ticket, refunded";
}

TEST_F(SidePlay, ARetryIsPaidOnceHoweverOftenItIsPressed) {
  play("raider", std::string("give BO 3\ngive charList ") + kStrongHero + "\nenter Raider\n" + kToTheRaid +
                     "wait 1\ntap autoToggleBtn\nuntil shown Game_Over\nwait 1\n");
  EXPECT_EQ(run("stored BO\n"), "2\n");
  // The handler is called directly, three times with no frame in between, so every press lands
  // before the scene can reload.
  auto* raid = world().find("Boss")->get<BossScene>();
  raid->ReTryClick(nullptr);
  raid->ReTryClick(nullptr);
  raid->ReTryClick(nullptr);
  run("until scene Boss\nwait 2\n");
  // Three at the start, less one for the entry and one for the retry, however many presses there
  // were.
  EXPECT_EQ(run("stored BO\n"), "1\n");
}

// The boss's fall ends the raid: the body lies there behind the result until it is destroyed.
TEST_F(SidePlay, ARaidIsWonWhenTheBossHasFallenAndPaysTheRowsRubies) {
  play("raider", std::string("give BO 3\ngive charList ") + kStrongHero + "\nenter Raider\n" + kToTheRaid +
                     "wait 1\ntap autoToggleBtn\nwait 1.5\n");
  // Read after the entry and before the boss falls, so the difference at the end is the reward
  // alone.
  const std::int64_t rubies = GameManager::Instance()->RB;
  auto* raid = world().find("Boss")->get<BossScene>();
  ASSERT_TRUE(raid->mainBoss);
  // A handle to the body itself, which turns false once the object is destroyed; the last check
  // depends on that.
  const engine::Handle<engine::Object> body = raid->mainBoss->object();
  run("until shown Game_Over\n");
  EXPECT_EQ(text("Game_Over/Child/top/top_txt"), "[00FF00]Boss Clear");
  EXPECT_EQ(GameManager::Instance()->RB, rubies + 50) << "day 1's reward";
  ASSERT_TRUE(body);
  // The body is still active when the result appears and has gone a second later.
  EXPECT_TRUE(body->activeSelf());
  run("wait 1\n");
  EXPECT_FALSE(body);
}

// Five members without gear. A party sets out only with heroes the account owns, so both scripts
// that use this grant heroes 1 to 5 first.
constexpr const char* kParty =
    R"(give userData {"teamlist":[{"member":"1"},{"member":"2"},{"member":"3"},{"member":"4"},{"member":"5"}]}
)";

TEST_F(SidePlay, AStrongPartyAdvancesAndPostsItsDistance) {
  const std::string strong = R"({"atk":200,"hp":200,"def":150,"aspd":100})";
  play("explorer", "give charList {\"1\":" + strong + ",\"2\":" + strong + ",\"3\":" + strong + ",\"4\":" + strong +
                       ",\"5\":" + strong + "}\n" + kParty +
                       "enter Explorer\nwait 2\ntap explore\nwait 1\ntap ExplorePopup/Child/GoBtn\n"
                       "until scene Explore\nwait 40\n");
  // The distance is first read from the running game, then 20 seconds later from the store, which
  // shows that it was also posted.
  EXPECT_GE(GameManager::Instance()->userData.meter, 2);
  run("wait 20\n");
  // std::stoi stops at the line break and throws if there is no number, so a distance that was not
  // stored fails the test too.
  EXPECT_GE(std::stoi(run("stored explore\n")), 2);
}

TEST_F(SidePlay, AWeakPartyChangesItsLeaderAtEachDeathAndFalls) {
  // Empty records make the heroes owned but leave their stats at the defaults, which is weak
  // enough to lose.
  play("explorer", std::string(R"(give charList {"1":{},"2":{},"3":{},"4":{},"5":{}})") + "\n" + kParty +
                       "enter Explorer\nwait 2\ntap explore\nwait 1\ntap ExplorePopup/Child/GoBtn\n"
                       "until scene Explore\nwait 3\n");
  auto* scene = world().find("Explore")->get<ExploreScene>();
  ASSERT_EQ(scene->playerList.size(), 5U);
  ExplorePlayer* first = scene->mainPlayer.get();
  // Looks every tenth of a second for up to a minute and stops at the first death, so the checks
  // below see the party just after it shrank.
  for (int i = 0; i < 600 && scene->playerList.size() == 5; ++i) run("wait 0.1\n");
  ASSERT_LT(scene->playerList.size(), 5U);
  // The first to fall need not be the leader; a change is demanded only if it was.
  if (first->dead) {
    EXPECT_NE(scene->mainPlayer.get(), first) << "a new leader takes over";
  }
  // Whoever died, the leader has to be the front of the remaining list and carry the mainChar
  // flag.
  EXPECT_EQ(scene->mainPlayer.get(), scene->playerList.front().get());
  EXPECT_TRUE(scene->mainPlayer->mainChar);
  run("until shown Game_Over\n");
  EXPECT_TRUE(scene->playerList.empty());
  EXPECT_EQ(GameManager::Instance()->userData.meter, 1) << "a loss keeps the distance";
}

// The drop comes a second after the boss's death, shows the card it granted for three seconds, and is saved.
TEST_F(SidePlay, ABossDropShowsItsExplorerCardInThePopup) {
  play("explorer", std::string(R"(give charList {"1":{},"2":{},"3":{},"4":{},"5":{}})") + "\n" + kParty +
                       "enter Explorer\nwait 2\ntap explore\nwait 1\ntap ExplorePopup/Child/GoBtn\n"
                       "until scene Explore\nwait 1\n");
  auto* scene = world().find("Explore")->get<ExploreScene>();
  GameManager& core = *GameManager::Instance();
  // The count is taken before the drop, since the test expects exactly one more card afterwards.
  const std::int32_t cardsBefore = core.charList.contains("2") ? core.charList.at("2").have : 0;
  // Called directly, so no boss has to be beaten and the timing below starts here.
  scene->showItemPopup();
  run("wait 0.9\n");
  EXPECT_FALSE(shown("Explore/camera/ItemPopup")) << "not before a second";
  run("wait 0.2\n");
  ASSERT_TRUE(shown("Explore/camera/ItemPopup"));
  // Five heroes owned at the first distance: every card is hero 2, unless the rare treasure came.
  if (text("Explore/camera/ItemPopup/Child/title") == core.getString("탐험가")) {
    EXPECT_EQ(text("Explore/camera/ItemPopup/Child/item/rank"), std::string(gradeLetter(2)));
    EXPECT_EQ(text("Explore/camera/ItemPopup/Child/item/title"), core.getString(core.tables.CharExcels.at("2").title));
    EXPECT_EQ(core.charList.at("2").have, cardsBefore + 1);
  } else {
    EXPECT_EQ(text("Explore/camera/ItemPopup/Child/title"), core.getString("유물"));
    EXPECT_FALSE(shown("Explore/camera/ItemPopup/Child/item/rank"));
  }
  // The popup came at 1 second and should leave at 4. The waits so far make 1.1, so this one ends
  // at 3.9 with it still up, and the next at 4.3 with it gone.
  run("wait 2.8\n");
  EXPECT_TRUE(shown("Explore/camera/ItemPopup"));
  run("wait 0.4\n");
  EXPECT_FALSE(shown("Explore/camera/ItemPopup")) << "gone three seconds after it came";
}

}  // namespace
}  // namespace quelbrine::testing
