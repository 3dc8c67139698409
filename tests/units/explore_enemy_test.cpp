// How an explore enemy picks and lands its attack against a party: melee before ranged, no shot at a member
// standing by the shot's start, and a charge that strikes only the member it set out against.
#include "units/enemies/explore_enemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield_fixture.h"
#include "units/enemies/arrow.h"

namespace quelbrine::testing {
namespace {

// attack1 shoots a water ball from the enemy's feet, attack2 strikes, attack3 charges.
constexpr std::string_view kExploreEnemySkeleton = R"(<Skeleton sprites="fig/">
  <Bone name="body"/>
  <Slot name="body" bone="body" attachment="body"/>
  <Animation name="idle" duration="1"/>
  <Animation name="walk" duration="0.5"/>
  <Animation name="attack1" duration="0.5"><Event time="0.2" name="range_waterball1_0_0"/></Animation>
  <Animation name="attack2" duration="0.5"><Event time="0.2" name="attack_end"/></Animation>
  <Animation name="attack3" duration="0.5"/>
  <Animation name="attacked" duration="0.3"/>
  <Animation name="death" duration="0.5"/>
</Skeleton>)";

class ExploreEnemyTest : public BattleTest {
 protected:
  ExploreEnemyTest() {
    write("Skeletons/explorer", kExploreEnemySkeleton);
    templates["Prefabs/range/waterball1.xml"] = R"(<Arrow component="CircleCollider" radius="8"/>)";
    driveHero = false;
    field.speed = 1;
  }

  // Members that only stand where they are put, in party order.
  Player& member(double x) {
    Player& hero = makeHero("1");
    hero.object().setName("char1_" + std::to_string(party.size()));
    hero.object().setPosition({x, kGroundY});
    hero.canAttack = false;
    hero.attackcooltime = 1e9;
    party.push_back(&hero);
    return hero;
  }

  ExploreEnemy& enemyAt(double x, std::vector<std::string> types, std::vector<std::string> reaches) {
    engine::Object& object = field.root->addChild("enemy7");
    object.add<engine::physics::CircleCollider>().radius = 40;
    object.addChild("skeleton").add<engine::skeleton::SkeletonAnimation>().setDataPath("Skeletons/explorer");
    ExploreEnemy& enemy = object.add<ExploreEnemy>();
    enemy.gameScene = &field;
    enemy.stats = {.MaxHealth = 1e6, .atk = 50, .def = 0, .pierce = 0, .aspd = 0, .mspd = 0};
    enemy.attack_types = std::move(types);
    enemy.ranges = std::move(reaches);
    enemy.headendYpos = 100;
    // The explore rule of the target: the first living member within 60, else the nearest.
    enemy.chooseTarget = [this](double at) -> Combatant* {
      Player* nearest = nullptr;
      for (Player* hero : party) {
        const double d = std::abs(hero->object().position().x - at);
        if (d < 60) return hero;
        if (!nearest || d < std::abs(nearest->object().position().x - at)) nearest = hero;
      }
      return nearest;
    };
    enemy.summon(x);
    return enemy;
  }

  std::string playing(const ExploreEnemy& enemy) {
    auto* figure = enemy.object().child("skeleton")->get<engine::skeleton::SkeletonAnimation>();
    const auto* entry = figure->skeleton().current(0);
    return entry ? entry->name() : std::string();
  }
  static bool struck(const Player& hero) { return hero.curHealth < hero.stats.MaxHealth; }
  std::size_t shots() const { return field.arrows->childCount(); }

  std::vector<Player*> party;
};

TEST_F(ExploreEnemyTest, OfSeveralAttacksInReachAMeleeOneIsChosenAndOnlyRangedOnesPlayTheFirst) {
  struct Case {
    std::vector<std::string> types, reaches;  // reaches in table units, 3.36 scene units each
    std::string always;
  };
  const std::vector<Case> cases{
      {{"r", "n"}, {"100", "100"}, "attack2"},
      {{"n", "r", "r"}, {"10", "100", "100"}, "attack1"},  // the first attack, though out of reach
      {{"n", "r"}, {"10", "100"}, "attack2"},              // a ranged attack alone in reach is taken
  };
  member(-150);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.always);
    ExploreEnemy& enemy = enemyAt(0, c.types, c.reaches);
    for (int i = 0; i < 20; ++i) {
      enemy.EnemyAttack();
      EXPECT_EQ(playing(enemy), c.always);
    }
    enemy.object().destroy();
    run(0.02);
  }
}

TEST_F(ExploreEnemyTest, AShotThatWouldStartWithin50OfItsTargetIsNotFiredAndTheAttackIsChosenAgain) {
  Player& close = member(-49);
  ExploreEnemy& enemy = enemyAt(0, {"r"}, {"100"});
  enemy.EnemyAttack();
  run(0.21);
  EXPECT_EQ(shots(), 0U);
  EXPECT_FALSE(struck(close)) << "no direct hit either";
  run(0.3);
  EXPECT_EQ(playing(enemy), "attack1") << "chosen anew at the event, so it plays on past its own end";
  EXPECT_EQ(shots(), 0U);

  // 60 away, where the stage's enemy would strike directly with its pierce, it shoots: the water ball hits
  // with its power alone.
  enemy.stats.pierce = 0.5;
  close.object().setPosition({-60, kGroundY});
  enemy.EnemyAttack();
  run(0.3);
  EXPECT_DOUBLE_EQ(close.stats.MaxHealth - close.curHealth, 50);
}

TEST_F(ExploreEnemyTest, AChargeStrikesOnlyTheMemberItSetOutAgainst) {
  // The charge sweeps 168 to the left; the member it sets out against is the nearest one.
  Player& another = member(-400);
  Player& aimedAt = member(-100);
  ExploreEnemy& enemy = enemyAt(0, {"n", "n", "m"}, {"1", "1", "50"});
  enemy.EnemyAttack();
  ASSERT_EQ(playing(enemy), "attack3");
  // Half-way the other member stands within 60 of the enemy: it would be the target if asked now.
  another.object().setPosition({-110, kGroundY});
  run(0.6);
  EXPECT_TRUE(struck(aimedAt));
  EXPECT_FALSE(struck(another));
  EXPECT_NEAR(enemy.object().position().x, -168, 1e-6);
}

TEST_F(ExploreEnemyTest, AnAttackCallDuringAChargeStopsItsDashButNotItsBlow) {
  Player& aimedAt = member(-100);
  ExploreEnemy& enemy = enemyAt(0, {"n", "n", "m"}, {"1", "1", "50"});
  enemy.EnemyAttack();
  run(0.1);
  const double stoppedAt = enemy.object().position().x;
  enemy.EnemyAttack();  // the timer's next call: a charge again, from where the first one stopped
  run(0.16);
  EXPECT_TRUE(struck(aimedAt)) << "the first charge's blow comes at its half-way time, 0.25 s";
  EXPECT_LT(enemy.object().position().x, stoppedAt);
}

TEST_F(ExploreEnemyTest, ItWalksATenthOfASecondAtATimeAndItsTickRunsOnThroughAnAttack) {
  member(-2000);
  ExploreEnemy& enemy = enemyAt(0, {"n"}, {"10"});
  enemy.stats.mspd = 10;
  run(1.05);
  // From idle to walking takes one tick; then 0.2 x 10 every 0.1 s.
  EXPECT_NEAR(enemy.object().position().x, -18, 2.1);
  enemy.attack_types = {"r"};
  enemy.ranges = {"1000"};
  enemy.EnemyAttack();
  run(0.15);
  EXPECT_TRUE(enemy.isInvoking("DoAction")) << "the tick stays armed while the attack plays";
}

TEST_F(ExploreEnemyTest, AHerosShotFliesOnThroughAnEnemyNotYetInPlace) {
  member(-300);
  engine::Object& object = field.root->addChild("enemy7");
  object.addChild("skeleton").add<engine::skeleton::SkeletonAnimation>().setDataPath("Skeletons/explorer");
  ExploreEnemy& enemy = object.add<ExploreEnemy>();
  enemy.gameScene = &field;
  enemy.stats = {.MaxHealth = 100, .atk = 0, .def = 0, .pierce = 0, .aspd = 0, .mspd = 0};
  enemy.chooseTarget = [this](double) { return party.front(); };
  engine::Object& shot = field.arrows->addChild("char_arrow5");
  Arrow& arrow = shot.add<Arrow>();
  arrow.atk = 30;
  object.send("OnContactEnter", &shot);
  EXPECT_FALSE(arrow.dead) << "it flies on";

  enemy.summon(0);
  object.send("OnContactEnter", &shot);
  EXPECT_TRUE(arrow.dead);
  EXPECT_DOUBLE_EQ(enemy.curHealth, 70);
}

TEST_F(ExploreEnemyTest, AFallenEnemysBodyLiesThereUntilItIsDestroyed) {
  member(-300);
  ExploreEnemy& enemy = enemyAt(0, {"n"}, {"10"});
  const engine::Handle<engine::Object> body = enemy.object();
  enemy.OnAttacked({"1", 2e6, 0, false, false});
  ASSERT_TRUE(enemy.dead);
  run(0.5 + 0.05);  // "death" at game speed 1
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->activeSelf());
  run(1);
  EXPECT_FALSE(body);
}

}  // namespace
}  // namespace quelbrine::testing
