// Which atlas pages the real game holds across a scene change: the raid's figures, made as its fight begins, find
// the hub's pages still in, and what the hub read ahead for its screens (gear icons, treasure pictures) is let go
// once the hub is left.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/atlases.h"
#include "support/driven_game.h"

namespace {

class PagesKept : public quelbrine::testing::DrivenGame {
 protected:
  bool pageIn(const std::string& sprite) { return driver->game().atlases().findSprite(sprite)->page->isLoaded(); }
};

TEST_F(PagesKept, TheRaidKeepsTheHubsHeroPageAndTheGearIconsGoWithTheHub) {
  run("give BO 5\nenter Tester\nwait 2\nframes 40\n");
  ASSERT_TRUE(pageIn("char1/head"));  // the hub's hero
  EXPECT_TRUE(pageIn("weapon_1_1"));  // read ahead for the gear screen
  EXPECT_TRUE(pageIn("treasure_1"));  // and for the treasure screen
  run("tap Game/camera/HudT/topRight/raid\nwait 1\ntap BossPopup/Child/list/scroll/grid/1/bg\n");
  // From the tap through the raid's first seconds, as its own hero is made, the hero's page is never let go.
  for (int step = 0; step < 200 && world().scenes().currentName() != "Boss"; ++step) {
    run("frames 1\n");
    ASSERT_TRUE(pageIn("char1/head")) << "step " << step;
  }
  ASSERT_EQ(world().scenes().currentName(), "Boss");
  for (int step = 0; step < 120; ++step) {
    run("frames 1\n");
    ASSERT_TRUE(pageIn("char1/head")) << "step " << step << " of the raid";
  }
  EXPECT_FALSE(pageIn("weapon_1_1"));
  EXPECT_FALSE(pageIn("treasure_1"));
}

}  // namespace
