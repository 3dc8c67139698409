// The skill's first-use tip belongs to the main stage: a skill used first in the defense mode leaves it for the
// stage to show.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/scene/world.h"
#include "modes/defense/defense_scene.h"
#include "support/driven_game.h"

namespace quelbrine::testing {
namespace {

class HeroSkillTip : public DrivenGame {};

TEST_F(HeroSkillTip, TheDefenseSkillLeavesTheStageTipToTheStage) {
  run("enter Marlow\ntap defense\nuntil scene Defense\nwait 1");
  DefenseScene& defense = *driver->game().world().find("Defense")->get<DefenseScene>();
  run("tap skillBtn");
  ASSERT_TRUE(defense.mainPlayer->playing("skill")) << "the skill was used";
  EXPECT_EQ(GameManager::Instance()->plainPreferences().getInt("skilltip"), 0);

  run("key back\nwait 1\ntap Dialog/YesBtn\nuntil scene Game\nwait 1");
  EXPECT_TRUE(driver->game().world().find("Game/camera/HudT/bottomRight/showTip")) << "the stage still shows its tip";
}

}  // namespace
}  // namespace quelbrine::testing
