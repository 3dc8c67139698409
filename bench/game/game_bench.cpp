// game-bench [--floor-ms MS] [--floor-first-frame S] [--floor-peak-kb KB] | --hours N | --modes MINUTES | --kills 1:
// the real game, played by the driver, each figure printed beside its limit. The floor's figures come from the
// yardstick run just before on the same machine (bench/run-all does both); a figure without its floor prints its limit
// only.
//   SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=opengl build/game-bench
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "core/game_manager.h"
#include "core/records.h"
#include "driver/driver.h"
#include "driver/object_path.h"
#include "engine/scene/timers.h"
#include "engine/scene/world.h"
#include "stage/game_scene.h"
#include "stage/game_speed.h"
#include "stage/stage_battlefield.h"
#include "stage/stage_fever.h"

namespace {

using Clock = std::chrono::steady_clock;
using quelbrine::GameManager;

constexpr int kTopSpeedToggle = 2;
constexpr double kLogicSeconds = 60;
constexpr double kKillSeconds = 30;

double secondsSince(Clock::time_point begun) { return std::chrono::duration<double>(Clock::now() - begun).count(); }

struct Floor {
  std::optional<double> frameMs, firstFrameSeconds, peakKb;
};

void report(std::string_view what, double value, std::string_view unit, double limit, std::string_view limitText) {
  std::printf("%-44s %10.3f %-3s limit %s (%.3f)%s\n", std::string(what).c_str(), value, std::string(unit).c_str(),
              std::string(limitText).c_str(), limit, value <= limit ? "" : "  OVER");
}
void note(std::string_view what, double value, std::string_view unit) {
  std::printf("%-44s %10.3f %s\n", std::string(what).c_str(), value, std::string(unit).c_str());
}

// A player strong enough to keep winning at any stage, so that the fight is full of kills, coins and numbers.
std::string playerAt(long long stage) {
  quelbrine::UserData user;
  user.stage = user.maxstage = user.maxboss = stage;
  user.gold = 1'000'000;
  quelbrine::CharList heroes;
  heroes.emplace("1",
                 quelbrine::CharData{.have = 1, .hp = 100000, .atk = 100000, .def = 100000, .aspd = 50, .mspd = 50});
  return "give userData " + quelbrine::toJson(user) + "\ngive charList " + quelbrine::toJson(heroes) + "\n";
}

// One that still fells every enemy with a blow and outlives its blows at stage 10,000, where an enemy's health has
// grown past 10^19: every level and the treasures of health, attack and defence at the top of their range.
std::string overwhelmingPlayerAt(long long stage) {
  constexpr std::int32_t kTop = 2'000'000'000;
  quelbrine::UserData user;
  user.stage = user.maxstage = user.maxboss = stage;
  quelbrine::CharList heroes;
  heroes.emplace(
      "1", quelbrine::CharData{.have = 1, .hp = kTop, .atk = kTop, .def = kTop, .aspd = 50, .mspd = 50, .l = kTop});
  quelbrine::TreasureList treasures;
  for (const char* key : {"1", "2", "3"}) treasures.emplace(key, quelbrine::TreasureData{.lv = kTop});
  return "give userData " + quelbrine::toJson(user) + "\ngive charList " + quelbrine::toJson(heroes) +
         "\ngive treasureList " + quelbrine::toJson(treasures) + "\n";
}

class Game {
 public:
  explicit Game(std::uint64_t seed = 1) : driver_(driver::DriverOptions{.seed = seed}, out_) {}

  void run(const std::string& script) {
    for (const driver::Command& command : driver::parseScript(script)) driver_.execute(command);
  }
  // One drawn frame, finished by the renderer, in ms, as the driver's `frames` measures it.
  double drawnFrameMs() {
    out_.str({});
    run("frames 1");
    return std::stod(out_.str());
  }
  // One frame of logic alone, in ms.
  double logicFrameMs() {
    const Clock::time_point begun = Clock::now();
    run("wait 0.025");
    return 1000 * secondsSince(begun);
  }
  // Plays `seconds` at the pace of a player's clock, a frame each 1/40 s of real time undrawn: what the game reads
  // and uploads on its own threads keeps pace as it does in play, which the driver's clock runs far ahead of.
  void rest(double seconds) {
    const Clock::time_point begun = Clock::now();
    const int count = static_cast<int>(seconds / driver::Driver::kFrameSeconds);
    for (int i = 1; i <= count; ++i) {
      run("wait " + std::to_string(driver::Driver::kFrameSeconds));
      std::this_thread::sleep_until(begun + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(i * driver::Driver::kFrameSeconds)));
    }
  }
  engine::World& world() { return driver_.game().world(); }
  bool shows(const std::string& path) { return driver::findPath(world(), path) != nullptr; }
  engine::Object* hub() { return world().scene().find("Game"); }
  void topSpeed() {
    if (auto* scene = hub() ? hub()->get<quelbrine::GameScene>() : nullptr)
      scene->setPlaySpeed(quelbrine::speedForToggle(kTopSpeedToggle));
  }
  void fever() {
    if (auto* fever = hub() ? hub()->get<quelbrine::StageFever>() : nullptr) fever->FeverClick(nullptr);
  }

 private:
  std::ostringstream out_;
  driver::Driver driver_;
};

// The worst of `seconds` of drawn frames, from the first frame on, with their mean beside it. With
// GAME_BENCH_FRAMES set, each frame over that many ms is printed too, to find what makes it slow.
double busiest(double seconds, const std::function<double()>& frame, const std::function<void(int)>& each = {}) {
  static const char* const shown = std::getenv("GAME_BENCH_FRAMES");
  double worst = 0, total = 0;
  const int count = static_cast<int>(seconds / driver::Driver::kFrameSeconds);
  for (int i = 0; i < count; ++i) {
    if (each) each(i);
    const double ms = frame();
    if (shown && ms > std::atof(shown)) std::printf("    frame %d: %.3f ms\n", i, ms);
    worst = std::max(worst, ms);
    total += ms;
  }
  note("  the mean of the same frames", total / count, "ms");
  return worst;
}

// Five strong heroes, the party of the explore, and tickets for a fight a minute.
std::string partyAndTickets() {
  quelbrine::UserData user;
  quelbrine::CharList heroes;
  for (int key = 1; key <= 5; ++key) {
    heroes.emplace(std::to_string(key), quelbrine::CharData{.have = 1, .hp = 100000, .atk = 100000, .def = 100000});
    user.teamlist.push_back({.member = std::to_string(key)});
  }
  return "give userData " + quelbrine::toJson(user) + "\ngive charList " + quelbrine::toJson(heroes) +
         "\ngive BO 1000\ngive PV 1000\n";
}

// Each scene a player meets in one game, drawn frame by frame as the game draws it: how long each change takes,
// from the tap until the new scene's first frame is drawn, and the worst frame of each scene's busiest moment.
class SceneRun {
 public:
  explicit SceneRun(const Floor& floor) : floor_(floor) {}

  void run() {
    launch();
    intro();
    // A player of some standing, with a party and tickets for every mode, in a game of their own.
    game_.emplace();
    game_->run(partyAndTickets() + "enter Bench\n");
    game_->drawnFrameMs();
    hub();
    mode("Defense", "tap defense", "wait 1\ntap autoToggleBtn\n");
    mode("Explore", "tap explore\nuntil shown ExplorePopup/GoBtn\ntap ExplorePopup/GoBtn", "");
    mode("Boss", "tap raid\nuntil shown BossPopup\nwait 1\ntap BossPopup/1", "wait 1\ntap autoToggleBtn\n");
    mode("PvP", "tap pvp", "wait 1\ntap autoToggleBtn\n");
    screens();
  }

 private:
  void frameLimit(std::string_view what, double ms) const {
    if (floor_.frameMs)
      report(what, ms, "ms", 1.5 * *floor_.frameMs, "1.5 x floor frame");
    else
      note(what, ms, "ms");
  }

  // Steps until the scene is shown, then draws each frame of its fading in: the change as the player waits for it,
  // its own first steps (figures it makes as it starts) among them.
  double changeTo(const std::string& scene, const std::string& script) {
    const Clock::time_point begun = Clock::now();
    game_->run(script);
    for (int frames = 0; game_->world().scenes().currentName() != scene; ++frames) {
      if (frames > kMostChangeFrames) throw std::runtime_error("the scene " + scene + " never came");
      game_->run("wait 0.025");
    }
    do game_->drawnFrameMs();
    while (game_->world().scenes().changing());
    const double seconds = secondsSince(begun);
    report("scene change to " + scene + ", until it has faded in", seconds, "s", 0.3, "0.3 s");
    return seconds;
  }

  double drawn() { return game_->drawnFrameMs(); }

  // From nothing to the title's first frame drawn.
  void launch() {
    const Clock::time_point launched = Clock::now();
    game_.emplace();
    game_->run("start\nuntil scene Title");
    game_->drawnFrameMs();
    const double toTitle = secondsSince(launched);
    if (floor_.firstFrameSeconds)
      report("launch to the title, s", toTitle, "s", 3 * *floor_.firstFrameSeconds, "3 x floor's first frame");
    else
      note("launch to the title, s", toTitle, "s");
    frameLimit("busiest frame, Title", busiest(kSceneSeconds, [&] { return drawn(); }));
  }

  // The new player's way in: consent, a name, then the story until it is skipped.
  void intro() {
    game_->run(
        "tap start\nuntil shown privacyPopUp/agree\ntap privacyPopUp/agree\nuntil shown InputDialog/input\n"
        "tap InputDialog/input\ntype Bench\n");
    changeTo("Intro", "tap InputDialog/confirm");
    frameLimit("busiest frame, Intro", busiest(kSceneSeconds, [&] { return drawn(); }));
    changeTo("Game", "until shown skip\ntap skip");
  }

  void hub() {
    game_->run("wait 2");
    game_->topSpeed();
    const int feverFrames = static_cast<int>(quelbrine::StageFever::kFeverSeconds / driver::Driver::kFrameSeconds);
    frameLimit("busiest frame, Game at top speed with fever", busiest(
                                                                  kHubSeconds, [&] { return drawn(); },
                                                                  [&](int i) {
                                                                    if (i % feverFrames == 0) game_->fever();
                                                                  }));
  }

  // A mode from the hub with its automatic battle on, and back.
  void mode(const std::string& scene, const std::string& enter, const std::string& begin) {
    changeTo(scene, enter);
    game_->run(begin);
    frameLimit("busiest frame, " + scene, busiest(kSceneSeconds, [&] { return drawn(); }));
    changeTo("Game", game_->shows("Game_Over/YesBtn") ? "tap Game_Over/YesBtn" : "key back\ntap Dialog/Child/YesBtn");
    game_->run("wait 1");
  }

  // The hub's screens, each opened and shown for a second, and the summon's result, a player's two seconds after
  // the hub came back.
  void screens() {
    game_->rest(kBeforeScreensSeconds);
    double worst = 0;
    const auto show = [&](const std::string& open) {
      game_->run(open);
      worst = std::max(worst, busiest(1, [&] { return drawn(); }));
    };
    for (const char* screen : {"character", "gear", "treasure"}) {
      show(std::string("tap ") + screen);
      game_->run("key back");
    }
    show("tap draw");
    show("tap draw1");
    frameLimit("busiest frame, the hub's screens", worst);
  }

  static constexpr double kSceneSeconds = 8;  // of game time
  static constexpr double kHubSeconds = 16;   // two fevers and a boss
  static constexpr double kBeforeScreensSeconds = 2;
  static constexpr int kMostChangeFrames = 400;

  const Floor& floor_;
  std::optional<Game> game_;
};

void logic() {
  Game game;
  game.run(playerAt(200) + "enter Bench\nwait 2");
  game.topSpeed();
  double total = 0;
  const int count = static_cast<int>(kLogicSeconds / driver::Driver::kFrameSeconds);
  const double worst = busiest(kLogicSeconds, [&] {
    const double ms = game.logicFrameMs();
    total += ms;
    return ms;
  });
  // A frame is one fixed step of the busy fight at the speed the hub plays.
  report("logic a step, busiest fight (mean)", total / count, "ms", 0.5, "0.5 ms");
  note("logic a step, busiest fight (worst)", worst, "ms");

  const Clock::time_point begun = Clock::now();
  game.run("wait 3600");
  report("an hour of the hub at top speed", secondsSince(begun), "s", 30, "30 s");
}

// What a kill adds to the frame in which it falls, through the real stage: the hub at top speed, each frame's logic
// timed, and the frames with a kill set against those without. The stage a player reaches must not make it felt.
void killCost() {
  std::printf("%-7s %7s %6s %14s %14s %14s %12s\n", "stage", "reached", "kills", "frame, no kill", "frame, a kill",
              "worst, a kill", "a kill adds");
  for (const long long stage : {1LL, 1'000LL, 10'000LL}) {
    Game game;
    game.run(overwhelmingPlayerAt(stage) + "enter Bench\nwait 2");
    game.topSpeed();
    const std::int64_t& kills = GameManager::Instance()->userData.kills;
    double withKill = 0, without = 0, worstWithKill = 0;
    int framesWithKill = 0, framesWithout = 0;
    const std::int64_t killsBefore = kills;
    for (int i = 0; i < static_cast<int>(kKillSeconds / driver::Driver::kFrameSeconds); ++i) {
      const std::int64_t before = kills;
      const double ms = game.logicFrameMs();
      if (kills > before) {
        withKill += ms, ++framesWithKill;
        worstWithKill = std::max(worstWithKill, ms);
      } else {
        without += ms, ++framesWithout;
      }
    }
    const double meanWith = framesWithKill ? withKill / framesWithKill : 0;
    const double meanWithout = framesWithout ? without / framesWithout : 0;
    std::printf("%-7lld %7lld %6lld %11.3f ms %11.3f ms %11.3f ms %9.3f ms\n", stage,
                static_cast<long long>(GameManager::Instance()->userData.stage),
                static_cast<long long>(kills - killsBefore), meanWithout, meanWith, worstWithKill,
                meanWith - meanWithout);
  }
}

std::size_t objectsUnder(const engine::Object& object) {
  std::size_t count = 1;
  for (const engine::Object& child : object.children()) count += objectsUnder(child);
  return count;
}

long residentKb() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The hub at top speed for `hours` of game time: each hour its objects, timers, resident memory and where the hero
// stands, which must all stay level.
void endurance(int hours) {
  Game game;
  game.run(playerAt(1) + "enter Bench\nwait 2");
  game.topSpeed();
  std::printf("%5s %8s %8s %10s %10s %10s %8s %8s\n", "hour", "objects", "timers", "rss KB", "hero x", "hero y",
              "stage", "s real");
  for (int hour = 0; hour <= hours; ++hour) {
    const Clock::time_point begun = Clock::now();
    if (hour > 0) game.run("wait 3600");
    std::size_t objects = 0;
    for (engine::Object* root : game.world().roots()) objects += objectsUnder(*root);
    const auto* field = game.hub() ? game.hub()->get<quelbrine::StageBattlefield>() : nullptr;
    const engine::Vec2 hero = field && field->player() ? field->player()->object().position() : engine::Vec2{0, 0};
    std::printf("%5d %8zu %8zu %10ld %10.2f %10.2f %8lld %8.1f\n", hour, objects, game.world().timers().size(),
                residentKb(), hero.x, hero.y, static_cast<long long>(GameManager::Instance()->userData.stage),
                secondsSince(begun));
    std::fflush(stdout);
  }
}

// The first hero of a battle scene, where the scene keeps its fighters.
engine::Vec2 heroPosition(engine::World& world) {
  engine::Object* layer = world.scene().findDeep("Charlayer");
  if (!layer || layer->childCount() == 0) return {0, 0};
  return layer->child(0).position();
}

struct ModeRun {
  const char* scene;
  std::string enter;  // from the hub into the mode, with its automatic battle on
  std::string again;  // once a fight is over, back into the next one; empty for an endless mode
};

// An hour in each mode at its own speed: every ten minutes its objects, timers, resident memory and where the
// first hero stands, which must all stay level; the fights that end start again.
void modeEndurance(int minutes) {
  constexpr int kSample = 10;
  const std::string raid = "tap raid\nuntil shown BossPopup\nwait 1\ntap BossPopup/1\nuntil scene Boss\n";
  const std::string duel = "tap pvp\nuntil scene PvP\n";
  const std::string leave = "until shown Game_Over/YesBtn\ntap Game_Over/YesBtn\nuntil scene Game\n";
  const ModeRun modes[] = {
      {"Defense", "tap defense\nuntil scene Defense\nwait 1\ntap autoToggleBtn\n", ""},
      {"Explore", "tap explore\nuntil shown ExplorePopup/GoBtn\ntap ExplorePopup/GoBtn\nuntil scene Explore\n", ""},
      {"Boss", raid + "wait 1\ntap autoToggleBtn\n", leave + raid},
      {"PvP", duel + "wait 1\ntap autoToggleBtn\n", leave + duel},
  };
  std::printf("%-8s %6s %8s %8s %10s %12s %10s %7s %8s\n", "mode", "minute", "objects", "timers", "rss KB", "hero x",
              "hero y", "fights", "s real");
  for (const ModeRun& mode : modes) {
    Game game;
    game.run(partyAndTickets() + "enter Bench\nwait 2\n" + mode.enter);
    int fights = 1;
    for (int minute = 0; minute <= minutes; minute += kSample) {
      const Clock::time_point begun = Clock::now();
      for (double waited = 0; minute > 0 && waited < kSample * 60; waited += 1) {
        game.run("wait 1");
        if (mode.again.empty() || !game.shows("Game_Over/YesBtn")) continue;
        game.run(mode.again);
        ++fights;
      }
      std::size_t objects = 0;
      for (engine::Object* root : game.world().roots()) objects += objectsUnder(*root);
      const engine::Vec2 hero = heroPosition(game.world());
      std::printf("%-8s %6d %8zu %8zu %10ld %12.2f %10.2f %7d %8.1f\n", mode.scene, minute, objects,
                  game.world().timers().size(), residentKb(), hero.x, hero.y, fights, secondsSince(begun));
      std::fflush(stdout);
    }
  }
}

double peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

std::optional<double> option(int argc, char** argv, std::string_view name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (argv[i] == name) return std::atof(argv[i + 1]);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const Floor floor{option(argc, argv, "--floor-ms"), option(argc, argv, "--floor-first-frame"),
                    option(argc, argv, "--floor-peak-kb")};
  try {
    if (option(argc, argv, "--kills")) {
      killCost();
      return 0;
    }
    if (const std::optional<double> minutes = option(argc, argv, "--modes")) {
      modeEndurance(static_cast<int>(*minutes));
      return 0;
    }
    if (const std::optional<double> hours = option(argc, argv, "--hours")) {
      endurance(static_cast<int>(*hours));
      return 0;
    }
    SceneRun(floor).run();
    // The peak of one game: launch, the way in, hub, fever, every mode and back, and the screens.
    if (floor.peakKb)
      report("peak memory, KB", peakKb(), "KB", 2.5 * *floor.peakKb, "2.5 x floor's peak");
    else
      note("peak memory, KB", peakKb(), "KB");
    logic();
    killCost();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
