// The store and the video as every screen reaches them through the core, in the real game: the sheet asks, the
// player answers with a real press, and the grant lands on the backend.
#include <gtest/gtest.h>

#include <sstream>

#include "core/game_manager.h"
#include "driver/driver.h"
#include "platform/rewarded_video.h"
#include "platform/store.h"

namespace quelbrine::testing {
namespace {

class StoreInGame : public ::testing::Test {
 protected:
  std::string run(const std::string& script) {
    out.str({});
    for (const driver::Command& command : driver::parseScript(script)) game.execute(command);
    return out.str();
  }
  GameManager& core() { return *GameManager::Instance(); }

  std::ostringstream out;
  driver::Driver game{driver::DriverOptions{.language = platform::Language::English}, out};
};

TEST_F(StoreInGame, APurchaseFromTheHubAsksOnItsSheetAndABuyCreditsTheRubies) {
  run("enter Mira\nwait 2");
  const std::int32_t before = core().RB;
  core().store()->purchase("quelbrine_ruby399");
  EXPECT_EQ(run("text PurchaseSheet/product"), "500 rubies\n");
  run("wait 1\ntap PurchaseSheet/BuyBtn\nuntil gone PurchaseSheet\nwait 2");
  EXPECT_EQ(core().RB, before + 500);
  EXPECT_EQ(run("stored RB"), std::to_string(before + 500) + "\n");

  core().store()->purchase("quelbrine_ruby399");
  run("wait 1\ntap PurchaseSheet/CancelBtn\nuntil gone PurchaseSheet\nwait 1");
  EXPECT_EQ(core().RB, before + 500) << "a cancelled purchase grants nothing";
}

TEST_F(StoreInGame, AVideoFromTheHubShowsItsCardAndCompletesAfterFiveSeconds) {
  run("enter Mira\nwait 1");
  platform::RewardedVideo& video = *core().rewardedVideo();
  int paid = 0;
  const platform::Subscription paying = video.onCompleted([&] { ++paid; });
  video.load();
  ASSERT_TRUE(video.show());
  run("until shown VideoSheet\nwait 3");
  EXPECT_EQ(paid, 0);
  run("wait 2.1\ntap VideoSheet/NoBtn\nuntil gone VideoSheet");
  EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace quelbrine::testing
