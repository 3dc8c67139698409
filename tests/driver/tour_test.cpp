// Walks every scene, screen and popup of the game (tests/tour/*.drive) in every language and at the narrow,
// usual and wide window, and fails on any screen that `check` finds at fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "platform/language.h"
#include "support/headless_gl.h"

namespace {

struct TourRun {
  const char* language;
  int width, height;
};

// Every language at 16:9, and the one most players read at 4:3 and 21:9.
constexpr TourRun kRuns[] = {
    {"English", 1280, 720},
    {"Korean", 1280, 720},
    {"Japanese", 1280, 720},
    {"ChineseSimplified", 1280, 720},
    {"ChineseTraditional", 1280, 720},
    {"English", 960, 720},
    {"English", 1680, 720},
};

std::vector<std::filesystem::path> tourParts() {
  std::vector<std::filesystem::path> parts;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(QUELBRINE_SOURCE_DIR) / "tests/tour"))
    if (entry.path().extension() == ".drive") parts.push_back(entry.path());
  std::sort(parts.begin(), parts.end());
  return parts;
}

// The part's commands without its pictures, which scripts/tour keeps.
std::vector<driver::Command> commandsOf(const std::filesystem::path& part) {
  std::ifstream in(part);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<driver::Command> commands = driver::parseScript(text.str());
  std::erase_if(commands, [](const driver::Command& command) { return command.verb == "shot"; });
  return commands;
}

class TourTest : public ::testing::TestWithParam<TourRun> {};

TEST_P(TourTest, EveryScreenPassesItsCheck) {
  const TourRun run = GetParam();
  const std::vector<std::filesystem::path> parts = tourParts();
  ASSERT_FALSE(parts.empty());
  for (const std::filesystem::path& part : parts) {
    std::ostringstream out;
    driver::Driver driver(
        driver::DriverOptions{
            .width = run.width, .height = run.height, .language = platform::languageNamed(run.language)},
        out);
    for (const driver::Command& command : commandsOf(part)) {
      try {
        driver.execute(command);
      } catch (const driver::CommandFailure& failure) {
        ADD_FAILURE() << part.filename().string() << " line " << command.line << ": " << command.text << ": "
                      << failure.what();
        break;
      }
    }
  }
}

std::string runName(const ::testing::TestParamInfo<TourRun>& info) {
  return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
         std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Everywhere, TourTest, ::testing::ValuesIn(kRuns), runName);

}  // namespace
