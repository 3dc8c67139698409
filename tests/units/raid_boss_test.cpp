// The raid boss strikes every hero in the reach of its blow or its charge, not only the one it aims at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield_fixture.h"
#include "units/enemies/boss_enemy.h"

namespace quelbrine::testing {
namespace {

class RaidBossTest : public BattleTest {
 protected:
  // Heroes that only stand where they are put; the first is the boss's target.
  void standHeroes(const std::vector<double>& xs) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
      Player& hero = makeHero("1");
      hero.object().setName("char1_" + std::to_string(i));
      hero.object().setPosition({xs[i], kGroundY});
      hero.canAttack = false;
      hero.attackcooltime = 1e9;
      heroes.push_back(&hero);
      players.push_back(&hero);
    }
  }

  BossEnemy& makeBoss(double x, const std::string& type, const std::string& reach) {
    engine::Object& object = field.root->addChild("enemy7");
    object.add<engine::physics::CircleCollider>().radius = 50;
    object.addChild("skeleton").add<engine::skeleton::SkeletonAnimation>().setDataPath("Skeletons/enemy");
    BossEnemy& boss = object.add<BossEnemy>();
    boss.gameScene = &field;
    boss.stats = {.MaxHealth = 1e6, .atk = 50, .def = 0, .pierce = 0, .aspd = 0, .mspd = 0};
    boss.attack_types = {type};
    boss.ranges = {reach};
    boss.headendYpos = 120;
    boss.chooseTarget = [this](double) { return heroes.front(); };
    boss.everyHero = [this] { return heroes; };
    boss.summon(x);
    boss.release();
    field.enemy = boss;
    return boss;
  }

  std::vector<bool> struck() const {
    std::vector<bool> hit;
    for (const Player* hero : players) hit.push_back(hero->curHealth < hero->stats.MaxHealth);
    return hit;
  }

  std::vector<Combatant*> heroes;
  std::vector<Player*> players;
};

TEST_F(RaidBossTest, AMeleeBlowOrAChargeStrikesEveryHeroInReach) {
  struct Case {
    const char* type;
    const char* reach;  // in table units, 3.36 scene units each
    double bossX;
    std::vector<double> heroXs;
    std::vector<bool> struck;
  };
  // A blow reaches about 101 in front (left, towards its target); a charge sweeps 336 from its start.
  const std::vector<Case> cases{
      {"n", "30", 60, {0, 20, -200}, {true, true, false}},
      {"m", "100", 200, {0, 100, -300}, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    if (field.enemy) field.enemy->object().destroy();
    for (Player* hero : players) hero->object().destroy();
    heroes.clear();
    players.clear();
    standHeroes(c.heroXs);
    driveHero = false;
    BossEnemy& boss = makeBoss(c.bossX, c.type, c.reach);
    boss.EnemyAttack();
    run(1);
    EXPECT_EQ(struck(), c.struck);
  }
}

TEST_F(RaidBossTest, AChargeStopsAtTheHeroesMovementBound) {
  standHeroes({650, 800});
  driveHero = false;
  // 336 to the right would end at 936; the heroes' bound is 708.
  BossEnemy& boss = makeBoss(500, "m", "100");
  boss.minX = -708;
  boss.maxX = 708;
  boss.EnemyAttack();
  run(1);
  EXPECT_NEAR(boss.object().position().x, 708, 1e-6);
  EXPECT_EQ(struck(), (std::vector<bool>{true, false})) << "a hero past the bound is out of the charge";
}

}  // namespace
}  // namespace quelbrine::testing
