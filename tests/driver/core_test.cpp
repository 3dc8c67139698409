#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "driver_fixture.h"

namespace {

// The game hands its services to the core: once a scene asks for it, the core logs in to this device's account
// with the device's id, as the driver's own commands do, and reads what the driver gave.
TEST_F(DriverTest, TheCoreLogsInToTheAccountTheDriverGaveTo) {
  run("give RB 777\nstart\n");
  quelbrine::GameManager* core = quelbrine::GameManager::Instance();
  ASSERT_NE(core, nullptr);
  run("wait 2\n");
  EXPECT_TRUE(core->lobbyReady);
  EXPECT_EQ(core->RB, 777);
  EXPECT_EQ(core->playerId, driver->game().device().deviceId);
}

TEST_F(DriverTest, TheEndOfTheScriptIsAnOrderlyQuitThatLetsTheCoreSave) {
  run("start\n");
  ASSERT_NE(quelbrine::GameManager::Instance(), nullptr);
  run("wait 2\n");
  driver->run({});
  open();
  EXPECT_NE(run("stored lobbyData\n").find("\"quittime\""), std::string::npos);
}

}  // namespace
