/*
 * Reads the options and the script, then runs the script's commands through one Driver and turns
 * the outcome into an exit code. The whole script is parsed before the game is made, so a mistake
 * on its last line shows up before anything has been played. Faulty options end in CLI11's own
 * exit, while script errors and failed commands are reported on standard error with their line.
 */
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/quit_signal.h"
#include "app/stop_report.h"
#include "driver/driver.h"
#include "platform/language.h"

namespace {

constexpr int kFailed = 1;

// Empty input sets the fail bit of the text stream, but str() still gives an empty string, which
// parses to a script without commands.
std::string readScript(const std::string& file) {
  std::ostringstream text;
  if (file == "-") {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read the script " + file);
  text << in.rdbuf();
  return text.str();
}

void readSize(const std::string& text, driver::DriverOptions& options) {
  int width = 0, height = 0;
  char by = 0;
  std::istringstream in(text);
  // "1280x720" reads as 1280, x and 720 with the end of the text reached; "1280x720p" leaves a
  // letter over and is turned down by the eof test.
  if (!(in >> width >> by >> height) || by != 'x' || !in.eof() || width < 1 || height < 1)
    throw CLI::ValidationError("--size", "\"" + text + "\" is not WIDTHxHEIGHT");
  options.width = width, options.height = height;
}

}  // namespace

int main(int argc, char** argv) {
  // Standard output carries the script's answers (texts, stored records, frame times); the log goes beside it.
  spdlog::set_default_logger(spdlog::stderr_color_mt("quelbrine-drive"));
  app::catchQuitSignals();
  CLI::App cli("Plays the real game headless on the virtual clock, by a script.", "quelbrine-drive");
  driver::DriverOptions options;
  // Kept as plain strings first, so that the optional fields stay unset when an option is not
  // given.
  std::string data, backend, size, language, script;
  cli.add_option("--data", data, "The device's folder (default: a fresh one)")->type_name("DIR");
  cli.add_option("--backend", backend, "Game service: a database file or its http(s) URL")->type_name("FILE|URL");
  cli.add_option("--seed", options.seed, "Seed of the game's random numbers")->type_name("N");
  cli.add_option("--size", size, "Window size in pixels (default 1280x720)")->type_name("WxH");
  cli.add_option("--lang", language, "The device's system language: English, Korean, ...")->type_name("NAME");
  cli.add_option("--scene", options.firstScene, "The scene to start in (default: the game's first)")->type_name("NAME");
  cli.add_flag("--real-time", options.realTime, "Frames no faster than real time, for recording the sound");
  cli.add_option("SCRIPT", script, "One command a line; - reads standard input")->required();
  try {
    cli.parse(argc, argv);
    // Inside the try because the ValidationError thrown here is a ParseError too, and so is
    // reported like any other bad option.
    if (!size.empty()) readSize(size, options);
    if (!language.empty()) {
      options.language = platform::languageNamed(language);
      if (!options.language) throw CLI::ValidationError("--lang", "\"" + language + "\" is no language");
    }
  } catch (const CLI::ParseError& error) {
    // A request for help also arrives here as an exception; exit() prints what is due and returns
    // the matching code.
    return cli.exit(error);
  }
  if (!data.empty()) options.dataFolder = data;
  if (!backend.empty()) options.backend = backend;

  return app::reportingStops("quelbrine-drive", [&] {
    std::vector<driver::Command> commands;
    try {
      commands = driver::parseScript(readScript(script));
    } catch (const driver::ScriptError& error) {
      std::cerr << "line " << error.line << ": " << error.text << ": " << error.what() << '\n';
      return kFailed;
    }
    driver::Driver drive(options, std::cout);
    // Steps through the commands itself instead of calling run(), so that a failure can be printed
    // with the line and text of its command.
    for (const driver::Command& command : commands) {
      try {
        drive.execute(command);
      } catch (const driver::CommandFailure& failure) {
        std::cerr << "line " << command.line << ": " << command.text << ": " << failure.what() << '\n';
        // Returning destroys the driver, which also removes a fresh data folder.
        return kFailed;
      }
    }
    drive.game().quit();
    return 0;
  });
}
