// The raid boss strikes every hero in the reach of its blow or its charge, not only the one it aims at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield_fixture.h"
#include "engine/widgets/label.h"
#include "units/enemies/boss_enemy.h"

namespace quelbrine::testing {
namespace {

class RaidBossTest : public BattleTest {
 protected:
  // Heroes that only stand where they are put; the first is the boss's target.
  void standHeroes(const std::vector<double>& xs) {
    // The names get an index to stay distinct. A cool-down of 1e9 s never ends within a test, so
    // the heroes deal no blows and the boss's health and place change only through the test.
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

  // Builds a boss that is ready to act. Stats, attack and hooks are in place before summon(), and
  // release() then lets it go at once; a test that needs the rise or the wait before GO has to
  // build its own. With an attack speed of 0, the tests call EnemyAttack themselves.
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
    // Both hooks read the list when they are called, so heroes replaced between cases are picked
    // up. The list must not be empty when a target is chosen.
    boss.chooseTarget = [this](double) { return heroes.front(); };
    boss.everyHero = [this] { return heroes; };
    boss.summon(x);
    boss.release();
    field.enemy = boss;
    return boss;
  }

  // One entry per hero in the order they were placed, which is what the expected lists rely on.
  // Any loss of health counts, whatever its size.
  std::vector<bool> struck() const {
    std::vector<bool> hit;
    for (const Player* hero : players) hit.push_back(hero->curHealth < hero->stats.MaxHealth);
    return hit;
  }

  // The same heroes in the same order under two types: this list feeds the boss's hooks, the next
  // one gives the tests access to stats and health. Fill and clear them together.
  std::vector<Combatant*> heroes;
  std::vector<Player*> players;
};

TEST_F(RaidBossTest, AMeleeBlowOrAChargeStrikesEveryHeroInReach) {
  struct Case {
    // Type \"n\" is the blow: 30 × 3.36 = 100.8 from 60 takes in the heroes 60 and 40 away, not
    // the one at 260. Type \"m\" is the charge: from 200 it ends at -136, past the heroes at 100
    // and 0 but short of -300.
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
    // The lists hold raw pointers to the heroes just destroyed, so they are emptied before the
    // next case fills them.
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
  // The bounds only have to be set before the attack begins, so they can follow makeBoss.
  boss.minX = -708;
  boss.maxX = 708;
  boss.EnemyAttack();
  run(1);
  EXPECT_NEAR(boss.object().position().x, 708, 1e-6);
  EXPECT_EQ(struck(), (std::vector<bool>{true, false})) << "a hero past the bound is out of the charge";
}

TEST_F(RaidBossTest, AChargeToTheLeftStopsAtTheHeroesBound) {
  // The third hero stands between the bound at -100 and the free end of the charge at -136, so
  // only the bound can spare it.
  standHeroes({0, -90, -130});
  driveHero = false;
  BossEnemy& boss = makeBoss(200, "m", "100");  // a charge of 336 to the left would end at -136
  boss.minX = -100;
  boss.maxX = 100;
  boss.EnemyAttack();
  run(1);
  EXPECT_DOUBLE_EQ(boss.object().position().x, -100);
  EXPECT_EQ(struck(), (std::vector<bool>{true, true, false})) << "a hero beyond the bound is not swept";
}

TEST_F(RaidBossTest, ItRisesAtItsFiguresPaceAndStandsUntilGo) {
  write("Skeletons/raidboss", R"(<Skeleton sprites="fig/">
  <Bone name="body"/>
  <Slot name="body" bone="body" attachment="body"/>
  <Animation name="spawn" duration="1"/>
  <Animation name="idle" duration="1"/>
  <Animation name="walk" duration="0.5"/>
  <Animation name="attack1" duration="0.5"/>
  <Animation name="death" duration="0.5"/>
</Skeleton>)");
  standHeroes({-600});
  driveHero = false;
  engine::Object& object = field.root->addChild("enemy7");
  object.add<engine::physics::CircleCollider>().radius = 50;
  auto& figure = object.addChild("skeleton").add<engine::skeleton::SkeletonAnimation>();
  figure.setDataPath("Skeletons/raidboss");
  BossEnemy& boss = object.add<BossEnemy>();
  boss.gameScene = &field;
  // With a walking speed of 100 and a hero far beyond the reach of 33.6, the boss has cause to
  // walk. Standing still below is therefore due to its state, not to its stats.
  boss.stats = {.MaxHealth = 1e6, .atk = 50, .def = 0, .pierce = 0, .aspd = 50, .mspd = 100};
  boss.attack_types = {"n"};
  boss.ranges = {"10"};
  boss.chooseTarget = [this](double) { return heroes.front(); };
  boss.everyHero = [this] { return heroes; };
  boss.summon(0);
  const auto playing = [&figure] { return figure.skeleton().current(0)->name(); };
  EXPECT_EQ(playing(), "spawn");
  EXPECT_FALSE(boss.isInvoking("EnemyAttack"));
  // At a pace of 1.2 the one-second rise would be over after 0.83 s, so a look at 0.9 s tells the
  // two paces apart. The next 0.2 s carry it past the end.
  run(0.9);
  EXPECT_EQ(playing(), "spawn") << "a second at its own pace, not the raid's 1.2";
  EXPECT_EQ(object.position().x, 0) << "no step while it rises";
  run(0.2);
  EXPECT_EQ(playing(), "idle");
  EXPECT_TRUE(boss.isInvoking("EnemyAttack")) << "risen, it arms its attacks";
  run(1);
  EXPECT_EQ(object.position().x, 0) << "and waits for GO";
  boss.release();
  run(0.5);
  EXPECT_LT(object.position().x, 0);
}

TEST_F(RaidBossTest, InReachItStrikesOnlyWhileItFacesItsTargetOrStandsWithin50) {
  // All three heroes are in reach, so facing and the distance of 50 decide. At 100 behind its back
  // the boss spends the call on turning; at 40 it strikes although it faced away, and turns as
  // well.
  struct Case {
    double heroX;
    bool facesAway, strikes;
  };
  // The blow reaches about 201 (60 table units); the hero stands to the boss's left.
  const std::vector<Case> cases{{-100, false, true}, {-100, true, false}, {-40, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.heroX << (c.facesAway ? " behind it" : " before it"));
    if (field.enemy) field.enemy->object().destroy();
    for (Player* hero : players) hero->object().destroy();
    heroes.clear();
    players.clear();
    standHeroes({c.heroX});
    driveHero = false;
    BossEnemy& boss = makeBoss(0, "n", "60");
    auto* figure = boss.object().child("skeleton")->get<engine::skeleton::SkeletonAnimation>();
    const auto attacking = [figure] { return figure->skeleton().current(0)->name() == "attack1"; };
    // The unflipped figure faces left, towards the heroes of these cases, so a flip turns its back
    // on them.
    figure->setFlip(c.facesAway);
    boss.EnemyAttack();
    EXPECT_EQ(attacking(), c.strikes);
    EXPECT_FALSE(figure->skeleton().flipX()) << "it ends facing its target";
    // This matters for the case that only turned. In the others the first strike is still playing.
    boss.EnemyAttack();
    EXPECT_TRUE(attacking()) << "turned, it strikes at the next call";
    run(0.1);
  }
}

TEST_F(RaidBossTest, ItsNumbersAreTheSmallOnesOfTheModes) {
  standHeroes({-300});
  driveHero = false;
  BossEnemy& boss = makeBoss(0, "n", "10");
  boss.OnAttacked({"", 100, 0, false, false});
  // Differs from the blow before it in the last flag alone, which gives the larger number of 34
  // instead of 30.
  boss.OnAttacked({"", 100, 0, false, true});
  std::vector<int> sizes;
  for (engine::Object& label : field.numbers->children())
    if (label.activeSelf()) sizes.push_back(static_cast<int>(label.get<engine::widgets::Label>()->style().fontSize));
  EXPECT_EQ(sizes, (std::vector<int>{30, 34}));
}

TEST_F(RaidBossTest, ItsDeathPaysNothingAndItsBodyLiesThereUntilItIsDestroyed) {
  standHeroes({-300});
  driveHero = false;
  BossEnemy& boss = makeBoss(0, "n", "10");
  engine::Object& flame = boss.object().addChild("flame");
  // Taken before the fatal blow, since the body is destroyed later in the test and the handle can
  // then still be asked.
  const engine::Handle<engine::Object> body = boss.object();
  field.sounds.clear();
  // Twice the boss's health, so one blow kills. It carries a hero's key, which makes the empty
  // credited list below a real check.
  boss.OnAttacked({"1", 2e6, 0, false, false});
  ASSERT_TRUE(boss.dead);
  EXPECT_FALSE(flame.activeSelf()) << "every child but the figure is hidden";
  EXPECT_TRUE(boss.object().child("skeleton")->activeSelf());
  EXPECT_EQ(field.sounds, (std::vector<std::string>{"Sounds/enemy_death"})) << "no coin";
  EXPECT_TRUE(field.gold.empty());
  EXPECT_TRUE(field.credited.empty());
  EXPECT_EQ(field.kills, 0);
  // "death" lasts 0.5 s at 1.2; the body is destroyed 1 / 1.2 s after it ends, and shown until then.
  run(0.5 / 1.2 + 0.05);
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->activeSelf());
  // The body is due to go 0.417 + 0.833 = 1.25 s after the blow. The two runs add up to 1.3 s, as
  // the 0.05 s margin of the first carries over.
  run(1 / 1.2);
  EXPECT_FALSE(body);
}

}  // namespace
}  // namespace quelbrine::testing
