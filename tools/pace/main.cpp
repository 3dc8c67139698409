// quelbrine-pace [--seeds 1,2,3] [--hours 10] [--watch] [--every MINUTES] [--trace]: the pace curve of a sensible
// player (or, with --watch, of one who never upgrades), one game per seed, all at once. Each row is one point of the
// curve.
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "pace/pace_bot.h"
#include "pace/pace_report.h"

namespace {

struct RunOptions {
  std::vector<std::uint64_t> seeds{1, 2, 3};
  double hours = 10;
  double pointMinutes = 60;
  bool watch = false;
  bool trace = false;
};

// One seed's curve, printed row by row as it is played.
int playSeed(const RunOptions& run, std::uint64_t seed, std::FILE* to) {
  pace::PaceBot bot({.seed = seed, .spends = !run.watch, .trace = run.trace});
  bot.begin();
  const double point = run.pointMinutes * 60;
  std::fprintf(to, "%s\n", pace::rowText(seed, bot.progress()).c_str());
  std::fflush(to);
  for (double played = 0; played + point / 2 < run.hours * 3600; played += point) {
    bot.play(point);
    std::fprintf(to, "%s\n", pace::rowText(seed, bot.progress()).c_str());
    std::fflush(to);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("The pace of a player through the real game, headless on the virtual clock.", "quelbrine-pace");
  RunOptions run;
  cli.add_option("--seeds", run.seeds, "Seeds, one game each, played at once")->delimiter(',');
  cli.add_option("--hours", run.hours, "Hours of game time to play");
  cli.add_option("--every", run.pointMinutes, "Minutes of game time between two points of the curve");
  cli.add_flag("--watch", run.watch, "A player who never upgrades, summons or plays a mode");
  cli.add_flag("--trace", run.trace, "Every command the game refused, on the standard error");
  CLI11_PARSE(cli, argc, argv);

  std::printf("%s\n", pace::headerText().c_str());
  std::fflush(stdout);
  // One process a seed: each game has its own core.
  std::vector<pid_t> children;
  for (const std::uint64_t seed : run.seeds) {
    const pid_t child = ::fork();
    if (child < 0) {
      std::perror("fork");
      return 1;
    }
    if (child == 0) {
      try {
        ::_exit(playSeed(run, seed, stdout));
      } catch (const std::exception& error) {
        std::fprintf(stderr, "seed %llu: %s\n", static_cast<unsigned long long>(seed), error.what());
        ::_exit(1);
      }
    }
    children.push_back(child);
  }
  int failed = 0;
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  return failed == 0 ? 0 : 1;
}
