/*
 * Checks how launch arguments become either options to start with or an exit with a status and a
 * text, and how the default data folder follows from the environment. The argument tests go
 * through one helper that supplies the program name. std::get throws when the parser gave the
 * other alternative, so each use of it also checks which outcome came back. The folder test
 * changes the environment of the whole process.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "platform/data_folder.h"

namespace platform {
namespace {

std::variant<LaunchOptions, LaunchExit> parse(std::vector<const char*> arguments) {
  // Takes the place of argv[0], so the cases list only what follows the program name.
  arguments.insert(arguments.begin(), "quelbrine");
  return parseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, TakesTheDataFolderAndTheBackend) {
  const auto none = std::get<LaunchOptions>(parse({}));
  EXPECT_FALSE(none.dataFolder);
  EXPECT_FALSE(none.backend);
  const auto both = std::get<LaunchOptions>(parse({"--data", "/tmp/q", "--backend=https://example.org"}));
  EXPECT_EQ(both.dataFolder, std::filesystem::path("/tmp/q"));
  EXPECT_EQ(both.backend, "https://example.org");
}

TEST(CommandLine, StopsForHelpVersionAndMistakes) {
  const auto version = std::get<LaunchExit>(parse({"--version"}));
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.text.find("1.6"), std::string::npos) << version.text;
  const auto help = std::get<LaunchExit>(parse({"--help"}));
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--data", "--backend", "--version"}) {
    EXPECT_NE(help.text.find(option), std::string::npos) << help.text;
  }
  for (const std::vector<const char*>& wrong :
       {std::vector<const char*>{"--bogus"}, {"--data"}, {"stray"}, {"--data", "a", "--data", "b"}}) {
    const auto exit = std::get<LaunchExit>(parse(wrong));
    EXPECT_EQ(exit.status, 2) << wrong.front();
    EXPECT_FALSE(exit.text.empty());
  }
}

TEST(DataFolder, FollowsTheXdgConvention) {
  const struct {
    const char* dataHome;
    const char* expected;
  } cases[] = {
      {"/srv/data", "/srv/data/quelbrine"},
      {"relative/data", "/home/player/.local/share/quelbrine"},
      {"", "/home/player/.local/share/quelbrine"},
      {nullptr, "/home/player/.local/share/quelbrine"},
  };
  const char* oldHome = getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/player", 1);
  // Only an absolute XDG_DATA_HOME is used. A relative, empty or unset one falls back to
  // .local/share under HOME, which is pinned above so that the expected paths do not depend on who
  // runs the test.
  for (const auto& c : cases) {
    c.dataHome ? setenv("XDG_DATA_HOME", c.dataHome, 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataFolder(), std::filesystem::path(c.expected)) << (c.dataHome ? c.dataHome : "unset");
  }
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace platform
