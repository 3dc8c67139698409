#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace platform {

// What the player asked for on the game's command line.
struct LaunchOptions {
  std::optional<std::filesystem::path> dataFolder;  // --data DIR
  std::optional<std::string> backend;               // --backend FILE|URL
};

// The game does not start: --help or --version was given (status 0, text for standard output), or the command
// line is wrong (status 2, text for standard error).
struct LaunchExit {
  int status;
  std::string text;
};

std::variant<LaunchOptions, LaunchExit> parseCommandLine(int argc, const char* const* argv);

}  // namespace platform
