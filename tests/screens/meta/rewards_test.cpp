// Quests and check-in over days of the backend's clock, driven by taps in the running game.
#include <string>

#include "core/game_manager.h"
#include "hub_driver.h"

namespace quelbrine::testing {
namespace {

class Rewards : public HubDriver {
 protected:
  // The game again after the player was away: the hub's set-up resets the quests whose period is over.
  void comeBackAfter(long seconds) {
    run("away " + std::to_string(seconds) + "\n");
    open();
    // The hub pays the time away in its dialog first.
    run("start\nwait 3\ntap start\nuntil shown IdleRewardDialog\ntap IdleRewardDialog/ok\nwait 1\n");
  }
  void claimDailyVisit() {
    run("tap quest\ntap questPopup/TabBtn2\ntap questPopup/scroll2/grid/5/btn\ntap questPopup/CloseBtn\nwait 1\n");
  }
};

TEST_F(Rewards, DailyAndWeeklyQuestsComeBackAfterTheirReset) {
  open();
  run("enter Marlow\n");
  for (int day = 1; day <= 5; ++day) {
    claimDailyVisit();  // a claimed quest has no button until its day is over, so a second tap would fail
    comeBackAfter(86'400);
  }
  // Five daily visits complete the weekly one: 5 × 20 + 150 rubies.
  run("tap quest\ntap questPopup/TabBtn3\ntap questPopup/scroll3/grid/10/btn\ntap questPopup/CloseBtn\nwait 1\n");
  EXPECT_EQ(stored("RB"), std::to_string(300 + 5 * 20 + 150));
  comeBackAfter(7 * 86'400);
  run("wait 17\n");  // the hub's reset reaches the backend with the next batch
  EXPECT_NE(stored("questList").find(R"("10":{"num":0,"done":0})"), std::string::npos) << "the week starts again";
  claimDailyVisit();
  EXPECT_EQ(stored("RB"), std::to_string(300 + 6 * 20 + 150));
}

TEST_F(Rewards, ClaimAllTakesEveryGoalAnAchievementHasReached) {
  open();
  run(R"(give userData {"maxstage":20})");
  run("enter Marlow\ntap quest\ntap questPopup/allBtn\ntap questPopup/CloseBtn\nwait 1\n");
  // Stage goals 10 and 20 pay 30 and 35 rubies; the daily visit 20.
  EXPECT_EQ(stored("RB"), std::to_string(300 + 30 + 35 + 20));
  EXPECT_NE(stored("questList").find(R"("0":{"num":2,"done":1})"), std::string::npos);
}

TEST_F(Rewards, ClaimAllStopsOnAnAchievementWhoseGoalDoesNotRise) {
  open();
  run(R"(give userData {"maxstage":20})");
  run("enter Marlow\n");
  // A table whose stage goal stays at 10 whatever the claims: claimable for ever.
  GameManager::Instance()->tables.QuestExcels["0"].increase = "a:0";
  run("tap quest\ntap questPopup/allBtn\ntap questPopup/CloseBtn\nwait 1\n");
  EXPECT_EQ(stored("RB"), std::to_string(300 + 30 + 20)) << "one claim of the stage goal, and the daily visit";
}

TEST_F(Rewards, AFifteenDayCheckInCycleEndsWithAHeroAndStartsAgain) {
  open();
  run("enter Marlow\n");
  for (int day = 1; day <= 14; ++day) {
    run("tap checkIn\nwait 1\ntap checkInPopup/day" + std::to_string(day) + "\ntap checkInPopup/CloseBtn\nwait 1\n");
    run("away 86400\nwait 1\n");
  }
  run("tap checkIn\nwait 1\ntap checkInPopup/day15/image\ntap checkInPopup/CloseBtn\nwait 1\n");
  // The rubies of days 2, 4, 6, 7, 9, 11, 13 and 14.
  EXPECT_EQ(stored("RB"), std::to_string(300 + 50 + 100 + 150 + 300 + 100 + 150 + 200 + 500));
  EXPECT_NE(stored("charList").find(R"("10":{"have":1)"), std::string::npos) << "no hero summoned: hero 10";
  EXPECT_NE(stored("lobbyData").find(R"("checkInDay":0)"), std::string::npos);
  EXPECT_EQ(stored("CI"), "0");

  // One token a day: the same day shows its countdown and no day to claim, the next opens day 1 again.
  run("tap checkIn\nwait 1\n");
  EXPECT_EQ(run("text checkInPopup/lefttime").substr(0, 9), "Time left");
  EXPECT_EQ(driver::findPath(driver->game().world(), "checkInPopup/day1/focus"), nullptr);
  run("tap checkInPopup/CloseBtn\nwait 1\naway 86400\nwait 1\ntap checkIn\nwait 1\ntap checkInPopup/day1\ntap "
      "checkInPopup/CloseBtn\nwait 1\n");
  EXPECT_NE(stored("lobbyData").find(R"("checkInDay":1)"), std::string::npos);
}

}  // namespace
}  // namespace quelbrine::testing
