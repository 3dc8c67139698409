// The gear and treasure screens through the hub's buttons: gear worn, levelled and merged, a treasure raised,
// all committed when the screen closes, posted as "stat" and kept across a restart.
#include <gmock/gmock.h>

#include "screen_drive.h"

namespace quelbrine {
namespace {

using testing::ScreenDrive;

TEST_F(ScreenDrive, GearIsWornLevelledAndMergedAndTheCombatPowerPosted) {
  run(R"(give userData {"gold":5000}
give invenList {"weapon_1_1":{"f":"weapon_1_1","have":7,"rank":1,"l":0},"armor_2_1":{"f":"armor_2_1","have":1,"rank":4,"l":0}}
enter Marlow
wait 3
tap gear
)");
  holdTheFight();
  const std::int64_t gold = core().userData.gold;
  const double attack = fighter().stats.atk;
  run("tap gearPopup/grid/weapon_1_1/SelectBtn\ntap gearPopup/grid/weapon_1_1/upBtn\ntap "
      "gearPopup/grid/weapon_1_1/mergeBtn\n");
  EXPECT_EQ(fighter().stats.atk, attack) << "the fighting hero changes when the screen closes";
  EXPECT_EQ(run("text gearPopup/grid/weapon_1_1/SelectBtn/text\n"), "Remove\n");
  EXPECT_EQ(run("text gearPopup/grid/weapon_1_2/mergeBtn/num\n"), "[FF0000][1/5]\n") << "the merge made grade 2";
  run("tap gearPopup/tap3\ntap gearPopup/grid/armor_2_1/SelectBtn\ntap gearPopup/CloseBtn\nwait 1\n");

  EXPECT_EQ(core().userData.wkey, "weapon_1_1");
  EXPECT_EQ(core().userData.akey, "armor_2_1");
  EXPECT_EQ(core().userData.gold, gold - 50) << "the table's 50 gold at level 0";
  // The driftwood sword of 30 % at level 1 raises the fighter's attack by 30 % × 1.04; the figure wears it.
  EXPECT_NEAR(fighter().stats.atk, attack * (1 + 0.3 * 1.04), 1e-6);
  EXPECT_EQ(fighter().stats.skins.weapon, "weapon_1_1");
  EXPECT_EQ(fighter().skeletonHero()->skeleton().slot("weapon")->attachment(), "weapon_1_1");
  EXPECT_EQ(fighter().skeletonHero()->skeleton().slot("armor")->attachment(), "armor_2_1");
  // Hero 1: 16,000, the weapon of rank 1 at level 1 adds (0.042 + 1) × 1 × 2000, the armor of rank 4 adds 8000.
  EXPECT_EQ(stored("stat"), "26084\n");

  restart();
  EXPECT_EQ(core().userData.wkey, "weapon_1_1");
  EXPECT_EQ(core().invenList["weapon_1_1"].l, 1);
  EXPECT_EQ(core().invenList["weapon_1_1"].have, 2);
  EXPECT_EQ(core().invenList["weapon_1_2"].have, 1);
  EXPECT_EQ(core().invenList["weapon_1_2"].rank, 2);
}

TEST_F(ScreenDrive, ATreasureIsRaisedByItsCopiesAndKept) {
  run(R"(give treasureList {"1":{"lv":0,"h":2},"2":{"lv":30,"h":4}}
enter Marlow
wait 3
tap treasure
tap TreasurePopup/grid/1/upgradeBtn
)");
  EXPECT_EQ(core().treasureList["1"].lv, 1) << "a try at level 0 always succeeds";
  EXPECT_EQ(core().treasureList["1"].h, 1);
  EXPECT_EQ(run("text TreasurePopup/grid/1/rate\n"), "[Chance] 98.4%\n");
  run("tap TreasurePopup/grid/3/upgradeBtn\n");
  EXPECT_FALSE(core().treasureList.contains("3")) << "not owned: nothing happens";
  run("tap TreasurePopup/CloseBtn\nwait 1\n");
  // Treasure 1 raises hp by 5 % a level, treasure 2 attack by 150 % at 30: 16,000 + 2000 × 0.05 + 2000 × 1.5, less
  // what the single-precision 0.01 leaves off the whole part.
  EXPECT_EQ(stored("stat"), "19099\n");
  restart();
  EXPECT_EQ(core().treasureList["1"].lv, 1);
  EXPECT_EQ(core().treasureList["2"].lv, 30);
  EXPECT_EQ(core().treasureList["2"].h, 4) << "at its top level no try is made";
}

// What the screens refuse, each with its message and no change: a merge of fewer than five or of the top grade,
// a level without the gold for it, a treasure try without a copy or without the treasure.
TEST_F(ScreenDrive, RefusalsSayWhyAndChangeNothing) {
  run(R"(give userData {"gold":0}
give charList {"1":{"have":4},"32":{"have":5}}
give invenList {"weapon_1_1":{"f":"weapon_1_1","have":4,"rank":1,"l":0},"weapon_6_3":{"f":"weapon_6_3","have":5,"rank":18,"l":0}}
give treasureList {"2":{"lv":0,"h":0}}
enter Marlow
wait 3
)");
  holdTheFight();
  const std::int64_t gold = core().userData.gold;
  ASSERT_LT(gold, 50) << "less than the first weapon level costs";
  const std::string before = toJson(core().charList) + toJson(core().invenList) + toJson(core().treasureList);
  struct Refusal {
    std::string screen, tap, says;
  };
  for (const Refusal& refusal : {
           Refusal{"character", "characterPopup/heroG/1/mergeBtn", "Merging takes 5 or more of the same hero."},
           Refusal{"character", "characterPopup/heroG/32/mergeBtn", "This is the top grade."},
           Refusal{"gear", "gearPopup/grid/weapon_1_1/upBtn", "Not enough gold"},
           Refusal{"gear", "gearPopup/grid/weapon_1_1/mergeBtn", "Merging takes 5 or more of the same gear."},
           Refusal{"gear", "gearPopup/grid/weapon_6_3/mergeBtn", "This is the top grade."},
           Refusal{"treasure", "TreasurePopup/grid/2/upgradeBtn", "An upgrade takes 1 or more of the same treasure."},
           Refusal{"treasure", "TreasurePopup/grid/3/upgradeBtn", "You have none of this treasure."},
       }) {
    run("tap " + refusal.screen + "\nwait 1\ntap " + refusal.tap + "\n");
    EXPECT_EQ(run("text toast/text\n"), refusal.says + "\n") << refusal.tap;
    run("key back\nwait 3\n");
  }
  EXPECT_EQ(toJson(core().charList) + toJson(core().invenList) + toJson(core().treasureList), before);
  EXPECT_EQ(core().userData.gold, gold);
}

}  // namespace
}  // namespace quelbrine
