#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"

namespace pace {

// What the player has reached: the figures of the pace curve.
struct Progress {
  double hours = 0;
  std::int64_t stage = 0, maxstage = 0, gold = 0, rubies = 0;
  int heroes = 0;        // distinct heroes owned (at least one copy)
  int bestHero = 0;      // the highest grade owned
  int fightingHero = 0;  // the hero on the stage
  std::int64_t maxwave = 0, maxmeter = 0, maxboss = 0;
  int raidsWon = 0;  // highest raid level won
  std::int64_t kills = 0, heroDraws = 0, gearDraws = 0, treasureDraws = 0;
};

struct BotOptions {
  std::uint64_t seed = 1;
  // A player who only watches: no upgrade, summon, merge or mode.
  bool spends = true;
  // Seconds of play between two visits of the screens.
  double visitEvery = 120;
  // Each command the game refused, on the standard error: where a player would have been stuck.
  bool trace = false;
};

// A sensible player who plays through the real controls: every visit it claims its quests and check-in, summons
// heroes and gear with its rubies, merges and chooses its best hero, and spends its gold on that hero's levels;
// now and then it plays the defense, the explore and the raid. It buys nothing in the store.
class PaceBot {
 public:
  explicit PaceBot(BotOptions options);
  ~PaceBot();

  // Starts the game and reaches the hub with a new player.
  void begin();
  // Lets `seconds` of game time pass, visiting the screens on the way.
  void play(double seconds);
  Progress progress() const;

  driver::Driver& driver() { return *driver_; }

 private:
  // Runs a script; a command the game refuses (a button not there, not enough of something) ends it.
  bool attempt(const std::string& script);
  bool shown(const std::string& path);
  long long labelNumber(const std::string& path);
  void visit();
  void claimRewards();
  void summon();
  void tendGear();
  bool wearing(const std::string& key) const;
  void tendHeroes();
  void checkIn();
  void mergeHeroes();
  // The owned heroes that fight best, best first.
  std::vector<std::string> bestHeroes(std::size_t count) const;
  void buyLevels(const std::vector<std::string>& party);
  std::int64_t promotionWanted() const;
  void promote();
  void tendTreasures();
  void playModes();
  void playDefense();
  void playExplore();
  void playRaid();
  void autoBattle();
  void leaveMode();
  void backToHub();

  BotOptions options_;
  std::ostringstream out_;
  std::unique_ptr<driver::Driver> driver_;
  double played_ = 0, sinceVisit_ = 0, nextModes_ = 0;
  int raidsWon_ = 0;
  bool treasureBagEmpty_ = false;
};

}  // namespace pace
