// The hero, gear, treasure and summon screens of a late player (every hero, every grade of gear, every treasure)
// in the real game: opening a screen, rebuilding its list, and a summon of 50, each against one frame (25 ms).
#include <benchmark/benchmark.h>

#include <sstream>

#include "core/game_manager.h"
#include "core/records.h"
#include "driver/driver.h"
#include "driver/object_path.h"
#include "engine/scene/world.h"
#include "screens/heroes/gear_screen.h"
#include "screens/heroes/hero_screen.h"
#include "screens/heroes/summon_screen.h"
#include "screens/heroes/treasure_screen.h"
#include "stage/game_scene.h"
#include "stage/hub/hub_navigation.h"

namespace quelbrine {
namespace {

std::string lateRecords() {
  CharList heroes;
  for (int i = 1; i <= 32; ++i)
    heroes.emplace(std::to_string(i), CharData{.have = 6, .atk = 100, .kill = 200'000, .l = 3});
  InvenList gear;
  for (const char* type : {"weapon", "shield", "helmet", "armor"})
    for (int rank = 1; rank <= 18; ++rank) {
      const std::string key = gearKey(type, rank);
      gear.emplace(key, EquipmentData{.f = key, .have = 3, .rank = rank, .l = 50});
    }
  TreasureList treasures;
  for (int i = 1; i <= 28; ++i) treasures.emplace(std::to_string(i), TreasureData{.lv = 3, .h = 2});
  return "give RB 2000000000\ngive charList " + toJson(heroes) + "\ngive invenList " + toJson(gear) +
         "\ngive treasureList " + toJson(treasures) + "\nenter Late\nwait 3\n";
}

// One late player's game, shared by the benchmarks.
struct LateGame {
  std::ostringstream out;
  driver::Driver game{driver::DriverOptions{}, out};
  LateGame() { run(lateRecords()); }
  void run(const std::string& script) {
    for (const driver::Command& command : driver::parseScript(script)) game.execute(command);
  }
  template <typename Screen>
  Screen& screen(const std::string& name) {
    return *driver::findPath(game.game().world(), name)->get<Screen>();
  }
  HubNavigation& hub() { return screen<HubNavigation>("Game"); }
};

LateGame& late() {
  static LateGame shared;
  return shared;
}

// Opening: the template made under the HUD and its first frame, which fills it; then it goes again.
void openScreen(benchmark::State& state, const char* templatePath, const char* name) {
  LateGame& game = late();
  for (auto _ : state) {
    engine::Object* screen = game.hub().openScreen(templatePath);
    screen->setName(name);
    game.game.game().world().frame(driver::Driver::kFrameSeconds);
    benchmark::DoNotOptimize(screen);
    state.PauseTiming();
    screen->destroyNow();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(openScreen, heroes, "characterPopup", "characterPopup")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openScreen, gear, "gearPopup", "gearPopup")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openScreen, treasures, "TreasurePopup", "TreasurePopup")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openScreen, summon, "drawPopup", "drawPopup")->Unit(benchmark::kMillisecond);

void rebuildHeroList(benchmark::State& state) {
  LateGame& game = late();
  game.run("tap character\n");
  auto& screen = game.screen<screens::CharacterPopup>("characterPopup");
  for (auto _ : state) screen.heroList();
  game.run("tap characterPopup/CloseBtn\nwait 1\n");
}
BENCHMARK(rebuildHeroList)->Unit(benchmark::kMillisecond);

void rebuildGearTab(benchmark::State& state) {
  LateGame& game = late();
  game.run("tap gear\n");
  auto& screen = game.screen<screens::EquipmentPopup>("gearPopup");
  int tab = 0;
  for (auto _ : state) screen.setTap(++tab % 4);
  game.run("tap gearPopup/CloseBtn\nwait 1\n");
}
BENCHMARK(rebuildGearTab)->Unit(benchmark::kMillisecond);

// A summon of 50 as the press pays it: the picker armed, every item granted, the records saved, the reveal begun.
void summonFifty(benchmark::State& state) {
  LateGame& game = late();
  game.run("tap draw\ntap drawPopup/char/btns/draw50\nuntil shown itemDrawPopup/CloseBtn\n");
  auto& screen = game.screen<screens::DrawPopup>("drawPopup");
  engine::Object* again = driver::findPath(game.game.game().world(), "itemDrawPopup/Child/Btns/draw50");
  for (auto _ : state) {
    screen.drawClick(again);
    state.PauseTiming();
    screen.showitemCloseBtn();
    state.ResumeTiming();
  }
  game.run("tap itemDrawPopup/CloseBtn\ntap drawPopup/CloseBtn\nwait 1\n");
}
BENCHMARK(summonFifty)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelbrine
