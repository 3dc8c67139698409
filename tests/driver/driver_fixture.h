#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "support/headless_gl.h"

// A driver on the real game, headless, over a data folder of the test's own.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("quelbrine-driver-test-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    open();
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(folder);
  }

  void open() {
    driver.reset();
    driver =
        std::make_unique<driver::Driver>(driver::DriverOptions{.dataFolder = folder, .firstScene = "Showcase"}, out);
  }

  // What the script printed; a failing command throws CommandFailure.
  std::string run(const std::string& script) {
    out.str({});
    for (const driver::Command& command : driver::parseScript(script)) driver->execute(command);
    return out.str();
  }

  // The failure of the script's last command, which must fail.
  std::string failureOf(const std::string& script) {
    try {
      run(script);
    } catch (const driver::CommandFailure& failure) {
      return failure.what();
    }
    ADD_FAILURE() << "the script did not fail";
    return {};
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::unique_ptr<driver::Driver> driver;
};
