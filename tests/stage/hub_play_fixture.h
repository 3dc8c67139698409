#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "core/game_manager.h"
#include "driver/driver.h"
#include "driver/script.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "stage/game_scene.h"
#include "stage/stage_boosts.h"
#include "support/headless_gl.h"

namespace quelbrine::testing {

// The real game from its title on, played by the driver's script on a device folder of the test's own that lives
// across restarts of the game, so that what the backend and the device keep can be read again.
class HubPlay : public ::testing::Test {
 public:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("quelbrine-hub-test-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    open();
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(folder);
  }

  // A fresh start of the game on the same device; the last one quit in order.
  void open() {
    if (driver) driver->run({});
    driver.reset();
    driver = std::make_unique<driver::Driver>(driver::DriverOptions{.dataFolder = folder}, out);
  }

  std::string run(const std::string& script) {
    out.str({});
    for (const driver::Command& command : driver::parseScript(script)) driver->execute(command);
    return out.str();
  }
  std::string text(const std::string& path) {
    std::string shown = run("text " + path + "\n");
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
  }

  engine::World& world() { return driver->game().world(); }
  GameManager& core() { return *GameManager::Instance(); }
  GameScene& scene() { return *world().find("Game")->get<GameScene>(); }
  StageBoosts& boosts() { return *world().find("Game")->get<StageBoosts>(); }
  bool shown(const std::string& path) {
    engine::Object* found = world().find(path);
    return found && found->activeInHierarchy();
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::unique_ptr<driver::Driver> driver;
};

}  // namespace quelbrine::testing
