#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "support/driven_game.h"

// A driver on the real game, headless, over a data folder of the test's own.
class DriverTest : public quelbrine::testing::DrivenGame {
 protected:
  driver::DriverOptions options() const override { return {.dataFolder = folder, .firstScene = "Showcase"}; }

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
};
