// The raid's hero, on a small field with a standing target.
#include "units/heroes/raid_hero.h"

#include <gtest/gtest.h>

#include <string>

#include "battlefield_fixture.h"
#include "ui_kit/cooling_btn.h"
#include "units/enemies/arrow.h"

namespace quelbrine::testing {
namespace {

class RaidHeroTest : public BattleTest, public Arena {
 protected:
  RaidHeroTest() {
    // The muzzle stands 10 skeleton units in front of the figure, which is drawn facing left.
    std::string archer(kHeroSkeleton);
    write("Skeletons/archer", archer.replace(archer.find("SHOT_10"), 7, "arrow5_-10"));
    templates["Prefabs/char/char5.xml"] = R"(<SkeletonAnimation data="Skeletons/archer" animation="idle"/>)";
    tables.CharExcels["5"] = tables.CharExcels["3"];
    driveHero = false;
  }

  BossPlayer& makeRaidHero(const std::string& key, const SideRole& role = kRaidRole,
                           ui_kit::CoolingBtn* button = nullptr, int side = 0, double x = 0) {
    engine::Object& object = field.root->addChild("char" + key);
    object.add<engine::physics::CircleCollider>().radius = 40;
    BossPlayer& hero = object.add<BossPlayer>();
    hero.gameScene = &field;
    hero.arena = this;
    hero.role = role;
    if (button) hero.SkillBtn = *button;
    hero.placeSide = side;
    hero.StartPos.x = x;
    hero.build({tables, field.user, inventory, field.owned}, key, upgrades);
    return hero;
  }

  bool autoBattle() const override { return true; }
  float fieldWidth() const override { return 1480; }
  Combatant* targetOf(const BossPlayer&) override { return field.enemy.get(); }
  bool targetReleased() override { return true; }
  void heroFallen(BossPlayer&) override {}
};

TEST_F(RaidHeroTest, AShotLeavesInFrontOfTheHeroOnEitherSide) {
  for (const double targetX : {300.0, -300.0}) {
    SCOPED_TRACE(targetX);
    for (engine::Object& old : field.root->children())
      if (old.name() != "ArrowLayer" && old.name() != "DamageLayer") old.destroy();
    for (engine::Object& old : field.arrows->children()) old.destroy();
    world.frame(engine::kStepSeconds);
    BossPlayer& hero = makeRaidHero("5");
    makeEnemy(targetX, {.MaxHealth = 1e6, .atk = 0, .def = 0, .pierce = 0, .aspd = 0, .mspd = 0});
    std::optional<double> start;
    run(2, [&] {
      hero.playerUpdate(false, false);
      if (!start && field.arrows->childCount() > 0) start = field.arrows->child(0).position().x;
    });
    ASSERT_TRUE(start.has_value()) << "no shot";
    // 10 skeleton units at 3.36 each, times the raid's skeleton scale of 1.3.
    EXPECT_NEAR(*start, targetX > 0 ? 43.68 : -43.68, 0.01);
  }
}

// Friends of one kind would crowd at the edge of one reach: half of them go round the boss and fight from there.
TEST_F(RaidHeroTest, AFriendOfTheFarSideWalksPastItsTargetAndFightsFromThere) {
  BossPlayer& near = makeRaidHero("1", kRaidRole, nullptr, 0, -300);
  BossPlayer& far = makeRaidHero("1", kRaidRole, nullptr, 1, -380);
  Enemy& target = makeEnemy(300, {.MaxHealth = 1e6, .atk = 0, .def = 0, .pierce = 0, .aspd = 0, .mspd = 0});
  target.spawndone = true;  // it takes hits
  field.player = near;      // while a hero stands
  run(6, [&] {
    near.playerUpdate(false, false);
    far.playerUpdate(false, false);
  });
  EXPECT_LT(near.object().position().x, 300);
  EXPECT_GT(far.object().position().x, 300);
  EXPECT_FALSE(far.skeletonHero()->skeleton().flipX()) << "it faces the target, to its left";
  EXPECT_LT(std::abs(far.object().position().x - 300), far.stats.range) << "it stands in its reach";
  EXPECT_LT(target.curHealth, target.MaxHealth);
}

// The duel's first skill comes the rest of one cool-down after the build, the button already 30 % to 50 % done.
TEST_F(RaidHeroTest, ADuelFightersSkillStartsPartlyDoneOfItsOwnCoolDown) {
  tables.CharExcels["1"].skillspd = 50;  // a cool-down of 2 s, far from the button's own 12
  for (const SideRole* role : {&kDuelUserRole, &kDuelOtherRole}) {
    engine::Object& entry = field.root->addChild("SkillBtn");
    auto& button = entry.add<ui_kit::CoolingBtn>();
    button.cooltime = 12;
    makeRaidHero("1", *role, &button);
    EXPECT_FLOAT_EQ(button.cooltime, 2);
    EXPECT_GE(button.passedTime / button.cooltime, 0.3F);
    EXPECT_LE(button.passedTime / button.cooltime, 0.5F);
  }
}

}  // namespace
}  // namespace quelbrine::testing
