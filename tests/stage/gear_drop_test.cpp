// The gear a beaten boss leaves: its level follows the player's best of the type drawn and the stage.
#include "stage/hub/gear_drop.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quelbrine {
namespace {

// Draws the type at `typeIndex` and the level at the top of its range, and keeps the ranges asked.
struct Picks {
  std::int32_t typeIndex = 0;
  bool lowest = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> asked;
  PickInt pick() {
    return [this](std::int32_t lo, std::int32_t hi) {
      asked.emplace_back(lo, hi);
      return asked.size() == 1 ? typeIndex : lowest ? lo : hi;
    };
  }
};

InvenList owning(const std::string& key) { return InvenList{{key, EquipmentData{.f = key, .have = 1, .rank = 8}}}; }

TEST(GearDrop, TheLevelFollowsTheBestOfTheTypeAndTheStage) {
  struct Case {
    InvenList inven;
    std::int64_t stage;
    std::pair<std::int32_t, std::int32_t> range;
    std::string topKey;
  };
  const Case cases[] = {
      {owning("weapon_3_2"), 16, {-1, 3}, "weapon_1_3"},   // best 8: mx 6 held back to stage 16 / 8 + 1 = 3
      {owning("weapon_3_2"), 80, {2, 6}, "weapon_2_3"},    // cap 11: lv 6
      {{}, 1, {-2, 2}, "weapon_1_2"},                      // nothing owned: best 2 for every type
      {owning("weapon_6_3"), 200, {6, 10}, "weapon_4_1"},  // best 18: mx 16, never above level 10
      {owning("shield_6_3"), 200, {-2, 2}, "weapon_1_2"},  // another type's best does not count
  };
  for (const Case& c : cases) {
    Picks picks;
    const GearDrop drop = bossGearDrop(c.inven, c.stage, picks.pick());
    ASSERT_EQ(picks.asked.size(), 2U);
    EXPECT_EQ(picks.asked[0], std::make_pair(0, 3)) << "four types";
    EXPECT_EQ(picks.asked[1], c.range) << c.topKey;
    EXPECT_EQ(drop.key, c.topKey);
  }
}

TEST(GearDrop, ALevelBelowThreeIsTwoAndTheTypeIsTheOneDrawn) {
  Picks picks{.typeIndex = 3, .lowest = true};
  const GearDrop drop = bossGearDrop(owning("weapon_3_2"), 16, picks.pick());
  EXPECT_EQ(drop.key, "armor_1_2");
  EXPECT_EQ(drop.level, 2);
}

TEST(GearDrop, AKeyOwnedAlreadyGainsACopyAndKeepsItsRank) {
  InvenList inven = owning("weapon_1_2");
  keepGearDrop(inven, GearDrop{"weapon_1_2", 2});
  EXPECT_EQ(inven["weapon_1_2"].have, 2);
  EXPECT_EQ(inven["weapon_1_2"].rank, 8);
  keepGearDrop(inven, GearDrop{"armor_2_1", 4});
  EXPECT_EQ(inven["armor_2_1"].have, 1);
  EXPECT_EQ(inven["armor_2_1"].rank, 4);
  EXPECT_EQ(inven["armor_2_1"].f, "armor_2_1");
  EXPECT_EQ(inven.back().first, "armor_2_1") << "a new item goes to the end";
}

}  // namespace
}  // namespace quelbrine
