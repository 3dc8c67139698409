#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game.h"
#include "battle/camera_follow.h"
#include "core/game_manager.h"
#include "driver/driver.h"
#include "driver/script.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "stage/game_scene.h"
#include "stage/stage_boosts.h"
#include "support/driven_game.h"

namespace quelbrine::testing {

// The real game from its title on, played by the driver's script on a device folder of the test's own that lives
// across restarts of the game, so that what the backend and the device keep can be read again.
class HubPlay : public DrivenGame {
 public:
  // A fresh start of the game on the same device; the last one quit in order.
  void open() {
    if (driver) driver->run({});
    DrivenGame::open();
  }
  GameManager& core() { return *GameManager::Instance(); }
  GameScene& scene() { return *world().find("Game")->get<GameScene>(); }
  StageBoosts& boosts() { return *world().find("Game")->get<StageBoosts>(); }
  CameraFollow& camera() { return *world().find("Game/camera")->get<CameraFollow>(); }
};

}  // namespace quelbrine::testing
