/*
 * Lays out the pace table as right-aligned columns, returning each line without its newline, which
 * the caller adds.
 */
#include "pace/pace_report.h"

#include <fmt/format.h>

namespace pace {

std::string headerText() {
  // Widths must match those in rowText; `best` heads maxstage and `top` heads bestHero.
  return fmt::format("{:>4} {:>6} {:>6} {:>6} {:>12} {:>7} {:>6} {:>5} {:>5} {:>5} {:>6} {:>4} {:>7} {:>5} {:>5} {:>5}",
                     "seed", "hours", "stage", "best", "gold", "rubies", "heroes", "top", "hero", "wave", "meter",
                     "raid", "kills", "hdraw", "gdraw", "tdraw");
}

std::string rowText(std::uint64_t seed, const Progress& p) {
  // Widths are minimums: gold beyond 12 characters prints whole and shifts later columns right.
  return fmt::format(
      "{:>4} {:>6.2f} {:>6} {:>6} {:>12} {:>7} {:>6} {:>5} {:>5} {:>5} {:>6} {:>4} {:>7} {:>5} {:>5} {:>5}", seed,
      p.hours, p.stage, p.maxstage, p.gold, p.rubies, p.heroes, p.bestHero, p.fightingHero, p.maxwave, p.maxmeter,
      p.raidsWon, p.kills, p.heroDraws, p.gearDraws, p.treasureDraws);
}

}  // namespace pace
