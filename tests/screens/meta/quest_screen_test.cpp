// The quest screen in the running game: rubies claimed there are paid however the screen goes.
#include "engine/scene/world.h"
#include "hub_driver.h"

namespace quelbrine::testing {
namespace {

// The daily visit is reached on entering and pays 20 rubies; a new player holds 300.
constexpr const char* kClaimDailyVisit =
    "enter Marlow\n"
    "tap quest\n"
    "tap questPopup/TabBtn2\n"
    "tap questPopup/scroll2/grid/5/btn\n";

class QuestScreen : public HubDriver {};

TEST_F(QuestScreen, ClosingPaysTheClaimedRubiesAndSavesTheCounters) {
  open();
  run(kClaimDailyVisit);
  EXPECT_EQ(stored("RB"), "300") << "rubies wait for the screen to close";
  run("tap questPopup/CloseBtn\nwait 1");
  EXPECT_EQ(stored("RB"), "320");
  EXPECT_NE(stored("questList").find(R"("5":{"num":0,"done":1})"), std::string::npos);
  EXPECT_NE(stored("questList").find(R"("10":{"num":1,"done":0})"), std::string::npos);
}

TEST_F(QuestScreen, QuittingWithTheScreenOpenPaysAndSaves) {
  open();
  run(kClaimDailyVisit);
  open();  // the game before quits in order, its screen still open
  EXPECT_EQ(stored("RB"), "320");
  EXPECT_NE(stored("questList").find(R"("5":{"num":0,"done":1})"), std::string::npos);
}

TEST_F(QuestScreen, ASceneChangeWithTheScreenOpenPaysAndSaves) {
  open();
  run(kClaimDailyVisit);
  driver->game().world().scenes().load("Game");
  run("wait 2");
  EXPECT_EQ(stored("RB"), "320");
  EXPECT_NE(stored("questList").find(R"("5":{"num":0,"done":1})"), std::string::npos);
}

}  // namespace
}  // namespace quelbrine::testing
