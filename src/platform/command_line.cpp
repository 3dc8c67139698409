/*
 * Turns the program's arguments into either the options to start with or a status and text to end
 * with; it prints nothing and does not exit itself, which is left to the caller.
 */
#include "platform/command_line.h"

#include <CLI/CLI.hpp>
#include <sstream>

#include "platform/version.h"

namespace platform {
namespace {

constexpr int kUsageStatus = 2;

}  // namespace

std::variant<LaunchOptions, LaunchExit> parseCommandLine(int argc, const char* const* argv) {
  CLI::App app("Quelbrine: shipwrecked explorers fight their way across the island.", "quelbrine");
  app.set_version_flag("--version", "quelbrine " + std::string(kGameVersionText));
  std::string dataFolder;
  std::string backend;
  app.add_option("--data", dataFolder, "Folder of this device's files (default: $XDG_DATA_HOME/quelbrine)")
      ->type_name("DIR");
  app.add_option("--backend", backend, "Game service: a database file to run it in the game, or its http(s) URL")
      ->type_name("FILE|URL");
  try {
    // The parser reports --help and --version by exception too, so the handler below serves both
    // those requests and real mistakes; exit returns 0 for the former.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    // A usage mistake ends with the conventional status 2, whatever kind of mistake the parser saw.
    const int status = app.exit(error, out, err) == 0 ? 0 : kUsageStatus;
    return LaunchExit{status, status == 0 ? out.str() : err.str()};
  }
  LaunchOptions options;
  // An option that was not given stays nullopt, so the caller can tell it from a given value and
  // apply its own default.
  if (app.count("--data") > 0) options.dataFolder = dataFolder;
  if (app.count("--backend") > 0) options.backend = backend;
  return options;
}

}  // namespace platform
