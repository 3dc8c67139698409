// The game's own quit, here the hub's exit dialog, takes the same orderly way as a closed window: what was played
// since the last server-time poll and the quit time reach the backend.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "support/driven_game.h"

namespace quelbrine::testing {
namespace {

class OwnQuit : public DrivenGame {
 protected:
  nlohmann::json stored(const std::string& key) { return nlohmann::json::parse(run("stored " + key)); }
};

TEST_F(OwnQuit, FromTheHubsExitDialogStoresWhatWasPlayedAndTheQuitTime) {
  run("enter Tester\nwait 25\nkey back\nwait 1\n");  // polls 1 s and 17 s after the login
  const GameManager* core = GameManager::Instance();
  ASSERT_NE(core, nullptr);
  const long long played = core->userData.kills;
  const long long quitSeconds = core->serverSeconds();
  ASSERT_LT(stored("userData").at("kills").get<long long>(), played);           // kills since the last poll
  EXPECT_THROW(run("tap ReviewDialog/Child/NoBtn\n"), driver::CommandFailure);  // the game has quit
  ASSERT_TRUE(driver->game().hasQuit());
  EXPECT_GE(stored("userData").at("kills").get<long long>(), played);
  EXPECT_EQ(stored("lobbyData").at("quittime").get<long long>(), quitSeconds);
}

}  // namespace
}  // namespace quelbrine::testing
