// The raid's and the duel's scenes as a player sees them.
#include <gtest/gtest.h>

#include <string>

#include "driver/object_path.h"
#include "engine/scene/object.h"
#include "screens/meta/hub_driver.h"

namespace quelbrine::testing {
namespace {

class SideScenes : public HubDriver {
 protected:
  // Takes the world from the driver at each call, so a lookup made after a scene change is made in
  // the world of that moment.
  engine::Object* at(const std::string& path) { return driver::findPath(driver->game().world(), path); }
};

TEST_F(SideScenes, TheDuelsFightersWearNoMarker) {
  open();
  run("enter Dueller\nwait 2\ntap pvp\nuntil scene PvP\nwait 1\n");
  // Asserted first, because the check on this fighter's arrow would also pass if the fighter
  // itself were missing.
  ASSERT_NE(at("Charlayer/char1"), nullptr);
  EXPECT_EQ(at("Charlayer/char1/meArrow"), nullptr);
  EXPECT_EQ(at("OtherCharlayer/char1/meArrow"), nullptr);
}

TEST_F(SideScenes, ALostRaidSaysSoOnItsRibbon) {
  open();
  run("give BO 3\nenter Raider\nwait 2\ntap raid\nwait 1\ntap grid/1/bg\nuntil scene Boss\nuntil shown Game_Over\n");
  EXPECT_EQ(run("text Game_Over/Child/top/top_txt\n"), "[FF0000]Boss Failed\n");
}

TEST_F(SideScenes, TheLobbyButtonLeavesTheRaidAndTheDuelWithoutAQuestion) {
  open();
  // No step comes between the tap on lobbyBtn and the wait for the Game scene, so a question that
  // wanted an answer would keep that scene from coming.
  run("give BO 3\nenter Leaver\nwait 2\ntap raid\nwait 1\ntap grid/1/bg\nuntil scene Boss\nwait 1\n"
      "tap lobbyBtn\nuntil scene Game\nwait 2\ntap pvp\nuntil scene PvP\nwait 1\ntap lobbyBtn\nuntil scene Game\n");
}

}  // namespace
}  // namespace quelbrine::testing
