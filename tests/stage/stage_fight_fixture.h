#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/game_manager.h"
#include "driver/driver.h"
#include "engine/scene/world.h"
#include "stage/game_scene.h"
#include "stage/stage_battlefield.h"
#include "stage/wave_manager.h"
#include "support/driven_game.h"

namespace quelbrine::testing {

// The real game on the virtual clock, played by the driver's commands into the scene "Game", with the fight
// looked at between frames.
class StageFight : public DrivenGame {
 protected:
  // One frame of the driver at a time, until `done` or `seconds` have passed; `look` sees every frame.
  bool playUntil(double seconds, const std::function<bool()>& done, const std::function<void()>& look = {}) {
    for (double t = 0; t < seconds; t += driver::Driver::kFrameSeconds) {
      run("wait 0.025");
      if (look) look();
      if (done()) return true;
    }
    return false;
  }

  GameManager& core() { return *GameManager::Instance(); }
  engine::Object& hub() { return *world().scene().find("Game"); }
  GameScene& scene() { return *hub().get<GameScene>(); }
  WaveManager& waves() { return *hub().get<WaveManager>(); }
  StageBattlefield& field() { return *hub().get<StageBattlefield>(); }
  Player& hero() { return *field().player(); }
  Enemy* enemy() { return waves().mainEnemy ? waves().mainEnemy->get<Enemy>() : nullptr; }
};

}  // namespace quelbrine::testing
