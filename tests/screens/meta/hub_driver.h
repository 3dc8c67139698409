#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "driver/object_path.h"
#include "engine/scene/object.h"
#include "support/headless_gl.h"

namespace quelbrine::testing {

// The real game from its title, headless, for one or more devices that share one backend file.
class HubDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("quelbrine-meta-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  void TearDown() override {
    driver.reset();
    std::filesystem::remove_all(root);
  }

  // Opens the device `device` (its data folder under the test's own); the one open before quits in order.
  void open(const std::string& device = "phone", platform::Language language = platform::Language::English) {
    driver.reset();
    driver = std::make_unique<driver::Driver>(
        driver::DriverOptions{
            .dataFolder = root / device, .backend = (root / "backend.sqlite").string(), .language = language},
        out);
  }

  // What the script printed; a failing command throws CommandFailure.
  std::string run(const std::string& script) {
    out.str({});
    for (const driver::Command& command : driver::parseScript(script)) driver->execute(command);
    return out.str();
  }
  std::string stored(const std::string& key) {
    std::string printed = run("stored " + key);
    if (!printed.empty() && printed.back() == '\n') printed.pop_back();
    return printed;
  }

  // The component of type T on the active object at `path`, as the driver's commands find it.
  template <class T>
  T* at(const std::string& path) {
    engine::Object* found = driver::findPath(driver->game().world(), path);
    return found ? found->get<T>() : nullptr;
  }
  backend::Client& client() { return driver->game().backend(); }

  std::filesystem::path root;
  std::ostringstream out;
  std::unique_ptr<driver::Driver> driver;
};

}  // namespace quelbrine::testing
