#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "driver/script.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "support/headless_gl.h"

namespace quelbrine::testing {

// The real game, headless on the virtual clock, played by the driver's script over a device folder of the test's
// own: it outlives a restart of the game and goes with the test.
class DrivenGame : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("quelbrine-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_suite()->name() + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    open();
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(folder);
  }

 public:
  // How the game starts on this device; a fixture gives its own scene, seed or language.
  virtual driver::DriverOptions options() const { return {.dataFolder = folder}; }
  // A fresh start of the game on the same device.
  void open() {
    driver.reset();
    driver = std::make_unique<driver::Driver>(options(), out);
  }
  // What the script printed; a failing command throws driver::CommandFailure.
  std::string run(const std::string& script) {
    out.str({});
    for (const driver::Command& command : driver::parseScript(script)) driver->execute(command);
    return out.str();
  }
  // The text that the driver's `text` reads, without its line's end.
  std::string text(const std::string& path) {
    std::string shown = run("text " + path + "\n");
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
  }
  engine::World& world() { return driver->game().world(); }
  bool shown(const std::string& path) {
    engine::Object* found = world().find(path);
    return found && found->activeInHierarchy();
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::unique_ptr<driver::Driver> driver;
};

// Several players, each on a device of its own, on one backend that they all share; switching to another player
// quits the one before in order.
class SharedBackendGame : public DrivenGame {
 public:
  driver::DriverOptions options() const override {
    return {.dataFolder = folder / device, .backend = (folder / "backend.sqlite").string()};
  }
  void as(const std::string& who) {
    if (driver) driver->run({});
    device = who;
    std::filesystem::create_directories(folder / device);
    open();
  }

  std::string device = "first";
};

}  // namespace quelbrine::testing
