#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "core/game_manager.h"
#include "driver/driver.h"
#include "driver/object_path.h"
#include "stage/game_scene.h"
#include "support/driven_game.h"
#include "units/heroes/player.h"

namespace quelbrine::testing {

// The real game on the virtual clock, from its own title, over a device folder that outlives a restart: scripts
// tap through the hub's screens by hit-testing, and the test reads the core's records between them.
class ScreenDrive : public DrivenGame {
 protected:
  driver::DriverOptions options() const override {
    return {.dataFolder = folder, .seed = seed, .language = platform::Language::English};
  }
  // An orderly quit, and the same device started again and back in the hub.
  void restart() {
    driver->run({});
    seed = 2;
    open();
    run("start\nwait 4\n");
  }

  // What the script printed; a failing command fails the test with its line.
  std::string run(const std::string& script) {
    out.str({});
    for (const driver::Command& command : driver::parseScript(script)) {
      try {
        driver->execute(command);
      } catch (const driver::CommandFailure& failure) {
        ADD_FAILURE() << failure.what();
        return out.str();
      }
    }
    return out.str();
  }
  std::string stored(const std::string& key) { return run("stored " + key + "\n"); }

  std::uint64_t seed = 1;

  GameManager& core() { return *GameManager::Instance(); }
  GameScene& hub() { return *driver::findPath(driver->game().world(), "Game")->get<GameScene>(); }
  // The hub's fighting hero.
  Player& fighter() { return *hub().object().getInChildren<Player>(); }
  // The stage behind the screens holds still, so that no coin changes the gold a test counts.
  void holdTheFight() { hub().setPlaySpeed(0); }
};

}  // namespace quelbrine::testing
