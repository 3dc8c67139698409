// The game's saves against a hosted service on loopback that goes away, or whose store refuses to write, and then
// comes back: what the player did meanwhile stays pending and arrives once the service answers again.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "backend/hosting.h"
#include "backend/hosting/served.h"
#include "backend/temp_dir.h"
#include "core/game_manager.h"
#include "driver/object_path.h"
#include "support/driven_game.h"
#include "support/environment_change.h"

namespace {

const std::string kSecret = "secret-of-the-hosted-save-test";

class HostedSave : public quelbrine::testing::DrivenGame {
 protected:
  void SetUp() override {
    settings.developerSecret = kSecret;
    startServer();
    DrivenGame::SetUp();
  }
  void TearDown() override {
    DrivenGame::TearDown();
    served.reset();
  }
  driver::DriverOptions options() const override { return {.dataFolder = folder, .backend = url}; }

  // The service on its database, at the same address each time.
  void startServer() {
    backend::ServerOptions at;
    at.port = port;
    served = std::make_unique<backend::testing::Served>(
        std::move(backend::openHostedStore((dir / "server.sqlite").string(), settings, clock, 2).value()), at);
    port = served->port();
    url = served->url();
  }

  // The game's own record, and what the service holds of it.
  static const quelbrine::UserData& played() { return quelbrine::GameManager::Instance()->userData; }
  bool alertShown() { return driver::findPath(driver->game().world(), "AlertDialog") != nullptr; }
  static int level(const std::string& gear) { return nlohmann::json::parse(gear).at("weapon_1_1").at("l").get<int>(); }
  long long storedKills() { return nlohmann::json::parse(run("stored userData")).at("kills").get<long long>(); }

  support::EnvironmentChange secret{"QUELBRINE_SECRET", kSecret.c_str()};
  backend::testing::TempDir dir;
  backend::BackendSettings settings;
  backend::SystemClock clock;
  std::unique_ptr<backend::testing::Served> served;
  int port = 0;
  std::string url;
};

TEST_F(HostedSave, WhatWasPlayedWhileTheServerWasDownArrivesWhenItIsBack) {
  run("enter Keeper\nwait 20\n");
  const long long before = storedKills();
  served.reset();
  // The main stage plays on; the polls that would save it find nobody.
  run("wait 40\n");
  const long long playedOffline = played().kills;
  EXPECT_GT(playedOffline, before);
  startServer();
  run("wait 17\n");
  const long long kept = storedKills();
  EXPECT_GE(kept, playedOffline);
  EXPECT_LE(kept, played().kills);
  EXPECT_EQ(run("stored RB"), std::to_string(quelbrine::GameManager::Instance()->RB) + "\n");
  EXPECT_FALSE(alertShown());
}

TEST_F(HostedSave, AGearUpgradeTheStoreRefusedToWriteArrivesOnceItWrites) {
  run("give invenList {\"weapon_1_1\":{\"f\":\"weapon_1_1\",\"have\":1,\"rank\":1,\"l\":0}}\n"
      "give userData {\"gold\":100000}\nenter Keeper\nwait 3\n");
  // Another writer holds the store: the service answers the time and the token but cannot write the batch.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "server.sqlite").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Closing the gear screen writes the upgrade at once; nothing of the stage's play writes the gear again.
  run("tap gear\nwait 1\ntap weapon_1_1/upBtn\nkey back\n");
  EXPECT_EQ(level(run("stored invenList")), 0);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  run("wait 17\n");
  EXPECT_EQ(level(run("stored invenList")), 1);
  EXPECT_FALSE(alertShown());
}

}  // namespace
