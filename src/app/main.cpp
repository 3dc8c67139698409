/*
 * Reads the command line, then builds, starts and plays one Game inside reportingStops, which
 * turns an exception from any of those three steps into an exit status.
 */
#include <iostream>
#include <random>

#include "app/game.h"
#include "app/quit_signal.h"
#include "app/stop_report.h"
#include "platform/command_line.h"

int main(int argc, char** argv) {
  // Comes before the game is built, so a signal that arrives during loading is kept in the flag.
  app::catchQuitSignals();
  auto parsed = platform::parseCommandLine(argc, argv);
  if (const auto* exit = std::get_if<platform::LaunchExit>(&parsed)) {
    (exit->status == 0 ? std::cout : std::cerr) << exit->text;
    return exit->status;
  }
  return app::reportingStops("quelbrine", [&] {
    app::Game game({.launch = std::get<platform::LaunchOptions>(parsed), .seed = std::random_device{}()});
    game.start();
    game.run();
    return 0;
  });
}
