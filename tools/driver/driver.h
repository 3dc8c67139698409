#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "driver/account.h"
#include "driver/script.h"

namespace driver {

struct DriverOptions {
  std::optional<std::filesystem::path> dataFolder;  // a fresh one, removed afterwards, when unset
  std::optional<std::string> backend;
  std::uint64_t seed = 1;
  int width = 1280, height = 720;
  std::optional<platform::Language> language;
  std::optional<std::string> firstScene;  // the game's own when unset
  // Frames no faster than real time, so that an audio device that plays in real time (SDL's disk driver) records
  // the game as a player hears it.
  bool realTime = false;
};

// Plays the real game headless on the virtual clock: every frame is 1/40 s of game time, stepped as fast as
// it goes (or, when asked, no faster than real time). Only text, tree, stored and frames write to `out`.
class Driver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 40;

  Driver(DriverOptions options, std::ostream& out);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Runs the commands in order; the first that fails throws CommandFailure. The end is an orderly quit.
  void run(const std::vector<Command>& commands);
  void execute(const Command& command);

  app::Game& game() { return *game_; }

 private:
  class VirtualClock;

  void requireStarted(const Command& command) const;
  void start();
  // The next `times` calls of that kind meet the fault: "never" carries them out and never answers, "late" answers
  // after a while. An answer still due holds back every answer asked after it, the driver's own reads too.
  void meetFault(const std::string& call, backend::Fault fault, int times);
  void enter(const std::string& nickname);
  void step(double seconds);
  void stepFrame(bool drawn = false);
  void keepToRealTime();
  void waitUntil(const std::string& kind, const std::string& what);
  void tap(const std::string& path, double holdSeconds);
  void drag(const std::string& path, double dx, double dy);
  void type(const std::string& text);
  void key(const std::string& name, double holdSeconds);
  // The player switches to another application and back: the scene hears it go to the background.
  void background();
  void printText(const std::string& path);
  void printTree(const std::string& path);
  void shot(const std::string& file);
  // Fails, listing them, on faults of the screen shown (see check.cpp).
  void check();
  void frames(long long count);

  std::ostream& out_;
  std::filesystem::path freshFolder_;  // removed at the end; empty when the folder was given
  std::shared_ptr<VirtualClock> clock_;
  bool realTime_ = false;
  std::chrono::steady_clock::time_point realStart_;
  long long framesStepped_ = 0;
  std::unique_ptr<app::Game> game_;
  std::unique_ptr<Account> account_;
  bool started_ = false;
};

}  // namespace driver
