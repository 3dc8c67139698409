// The hub's start through the core: the scene "Game"'s controller on the records of a logged-in run, against the
// server's clock.
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "core/title/version_check.h"
#include "stage/game_scene.h"
#include "stage/hub/hub_state.h"

namespace quelbrine {
namespace {

constexpr std::int64_t kHours = 3600;

class HubStart : public testing::CoreTest {
 protected:
  // Waits for the server time, then enters the hub and lets its idle reward fall due.
  GameScene& enterHub(GameManager& core) {
    // A server time below ten million counts as not yet received. The limit of 400 rounds ends the
    // wait if no answer comes, instead of hanging the test.
    for (int i = 0; i < 400 && core.serverTime < 10'000'000; ++i) run->settle();
    engine::Object& hub = run->world.scene().createRoot("Game");
    hub.add<HubState>();
    GameScene& scene = hub.add<GameScene>();
    run->run(2.5);
    return scene;
  }
  // Reads the server's clock at the moment of the call, so after enterHub it already includes the
  // time the hub ran.
  std::int64_t now(GameManager& core) { return core.serverSeconds(); }
};

TEST_F(HubStart, TheDailyQuestsResetOnceTheirDayIsOverAndTheIdleRewardIsPaid) {
  const std::int64_t start = backend::wholeSeconds(testing::kStartTicks);
  // The records are stored before loggedIn(), so that the login finds them. The day ended a second
  // ago while the week has three days left, so just the daily quests may change.
  give(
      {{"lobbyData",
        toJson(
            LobbyData{.quittime = start - 5 * kHours, .quest_daysec = start - 1, .quest_weeksec = start + 3 * 86'400})},
       {"questList", toJson(QuestList{{"5", QuestData{.num = 4, .done = 1}}, {"6", QuestData{.num = 3, .done = 1}}})}});
  GameManager& core = loggedIn();
  // Taken between the login and the hub, so the difference below is what the hub itself paid.
  const std::int64_t gold = core.userData.gold;
  enterHub(core);

  EXPECT_EQ(core.questList["5"].num, 1) << "quest 5 counts from 1";
  EXPECT_EQ(core.questList["6"].num, 0);
  EXPECT_EQ(core.questList["6"].done, 0);
  // The new stamp is set when the reset happens and the clock runs on until this check; the 10
  // seconds allow for that.
  EXPECT_GT(core.lobbyData.quest_daysec, now(core) + 86'400 - 10);
  EXPECT_EQ(core.lobbyData.quest_weeksec, start + 3 * 86'400) << "the week still runs";

  // Two hours at most: 480 enemies of stage 1 with hero 1, 2 gold each.
  EXPECT_EQ(core.userData.gold, gold + 960);
  EXPECT_EQ(core.userData.kills, 480);
  // Paying moves the quit stamp to the present, so the same absence is not paid twice.
  EXPECT_NEAR(core.lobbyData.quittime, now(core), 1);
}

// Both periods end ten minutes from now and the player was away for 30 seconds, too short for an
// idle reward.
TEST_F(HubStart, ADayThatStillRunsResetsNothing) {
  const std::int64_t start = backend::wholeSeconds(testing::kStartTicks);
  give({{"lobbyData",
         toJson(LobbyData{.quittime = start - 30, .quest_daysec = start + 600, .quest_weeksec = start + 600})},
        {"questList", toJson(QuestList{{"6", QuestData{.num = 3, .done = 1}}})}});
  GameManager& core = loggedIn();
  const std::int64_t gold = core.userData.gold;
  enterHub(core);
  EXPECT_EQ(core.questList["6"].num, 3);
  EXPECT_EQ(core.questList["6"].done, 1);
  EXPECT_EQ(core.userData.gold, gold) << "half a minute away pays nothing";
}

TEST_F(HubStart, ANewerVersionOnTheBackendAsksForTheUpdateAndQuitsOnTheAnswer) {
  // The first announced version must raise no alert and the second, higher by 0.01, must. Each is
  // put in the backend's settings before the new run logs in to read it.
  for (const auto& [announced, asks] : {std::pair{R"({"android":1.6})", false}, {R"({"android":1.61})", true}}) {
    backendSettings.titleData["version"] = announced;
    newRun();
    GameManager& core = loggedIn();
    enterHub(core);
    testing::PopupRecord* alert = run->popups.find("AlertDialog");
    EXPECT_EQ(alert != nullptr, asks) << announced;
    // The round without an alert ends here, before the null pointer is used.
    if (!alert) continue;
    EXPECT_EQ(alert->texts["Child/text"], core.getString(kUpdateText));
    alert->yes();
    EXPECT_EQ(run->quits, 1);
  }
}

// Two runs a week apart share one backend: the first posts a duel score, the second finds the
// season changed and collects the reward for it.
TEST_F(HubStart, LastWeeksDuelRankPaysItsSeasonRewardOnce) {
  GameManager& first = loggedIn();
  enterHub(first);
  // Copied out, so that the comparison after newRun() needs nothing from the first run.
  const std::int32_t season = first.lobbyData.pvpversion;
  EXPECT_GT(season, 0) << "the first visit takes the season as it is, and pays nothing";
  EXPECT_EQ(first.lobbyData.pvprewards, 0);
  bool posted = false;
  first.backendClient().updateStatistics(
      {{"pvp", 12}}, [&posted](const backend::Outcome<backend::Done>& done) { posted = done.ok(); });
  // The answer arrives in one of the later rounds and sets the flag through its reference. Without
  // a posted score the second half would prove nothing, hence the ASSERT after the loop.
  for (int i = 0; i < 20 && !posted; ++i) run->settle();
  ASSERT_TRUE(posted);
  first.quitInOrder();

  // Seven days carry the board exactly one season on, which the second run sees as season + 1.
  clock->advanceSeconds(7 * 86'400);
  newRun();
  GameManager& core = loggedIn();
  enterHub(core);
  // The reward needs further exchanges with the backend after the hub has started, so these rounds
  // let them finish.
  for (int i = 0; i < 20; ++i) run->settle();
  EXPECT_EQ(core.lobbyData.pvpversion, season + 1);
  EXPECT_EQ(core.lobbyData.pvprewards, 3000) << "first of last season's board";
}

}  // namespace
}  // namespace quelbrine
