/*
 * Steps a small battle through simulated time and checks what its figures and shots leave behind:
 * health, positions, and the kills, gold, sounds and numbers that the field records. A test
 * changes table rows before makeHero, places its figures, then lets run() advance the clock, with
 * an optional callback that samples the state on the way. Expected times of attacks and deaths
 * divide by a field speed of 1.2 unless the test sets another, and they carry a small margin
 * because events fall on frames. ProjectileTest adds a figure of its own and fires shots without a
 * hero.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battlefield_fixture.h"
#include "units/enemies/arrow.h"

namespace quelbrine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// A million health outlasts the blows dealt here, and zero defense lets the raw damage show in the
// health lost. Zero attack and speeds keep it a standing target.
constexpr EnemyStats kDummy{.MaxHealth = 1e6, .atk = 0, .def = 0, .pierce = 0, .aspd = 0, .mspd = 0};

class FightTest : public BattleTest {};

TEST_F(FightTest, HeroWalksUpAndStrikesTheEnemyInReachOnItsCoolDown) {
  Player& hero = makeHero("1");
  Enemy& enemy = makeEnemy(900, kDummy);
  std::vector<double> hits;
  double health = enemy.curHealth;
  run(12, [&] {
    // A blow shows as a drop since the last sample, so two blows between samples would count once.
    // The check of 10 damage per recorded hit below would catch that.
    if (enemy.curHealth < health) hits.push_back(now());
    health = enemy.curHealth;
  });

  EXPECT_LT(900 - hero.object().position().x, hero.stats.range) << "it stops in reach";
  EXPECT_GE(hero.object().position().x, 900 - 0.9 * hero.stats.range - 1e-9) << "never beyond the near stop";
  ASSERT_GE(hits.size(), 4U);
  // An attack speed of 100 gives 1 / 1 = 1 s, or 0.833 s at the field's 1.2.
  const double coolDown = 1 / (100 * 0.01) / 1.2;
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], coolDown, 0.045) << i;
  EXPECT_DOUBLE_EQ(enemy.MaxHealth - enemy.curHealth, 10.0 * hits.size());
  EXPECT_THAT(field.shownNumbers(), Contains("10"));
}

TEST_F(FightTest, AnArrowFliesItsArcAndHitsTheEnemyItTouches) {
  field.user.hero = "3";
  Player& hero = makeHero("3");
  // Held by a handle because the enemy is destroyed during the run; the handle then tests false,
  // where a reference would dangle.
  const engine::Handle<Enemy> enemy = makeEnemy(400, {.MaxHealth = 15, .atk = 0, .def = 0});
  EXPECT_FLOAT_EQ(hero.stats.range, 480);

  run(6);
  EXPECT_FALSE(enemy) << "dead, and gone after its death animation";
  EXPECT_EQ(field.kills, 1) << "a death reports once, whatever flies on";
  EXPECT_THAT(field.credited, ElementsAre("3"));
  EXPECT_THAT(field.gold, ElementsAre(3 + 1)) << "the hero key's number and the stage";
  EXPECT_EQ(field.arrows->childCount(), 0U) << "every arrow burst or fell";
}

TEST_F(FightTest, AnArrowLandsOnItsAimAfterTwoOverSpeedSteps) {
  auto shot = field.instantiate("Prefabs/range/arrow5");
  shot->setName("char_arrow5");
  engine::Object& flying = field.arrows->adopt(std::move(shot));
  flying.setPosition({0, 0});
  Arrow& arrow = *flying.get<Arrow>();
  // At 0.1 the flight lasts 2 / 0.1 = 20 steps, which is the loop's count below. The top of the
  // arc falls on the tenth, so sampling once a frame still finds the exact height of 0.49.
  arrow.shoot("arrow5", {300, 0}, 10, 0.1f);
  double highest = 0;
  for (int step = 0; step < 20; ++step) {
    world.frame(engine::kStepSeconds);
    highest = std::max(highest, flying.position().y);
  }
  EXPECT_NEAR(flying.position().x, 300, 1e-4);  // the clock advances in single precision
  EXPECT_NEAR(flying.position().y, 0, 1e-4);
  EXPECT_NEAR(highest, 4.9 * 0.1, 1e-6);
  EXPECT_THAT(field.sounds, ElementsAre()) << "the field was never handed over, so it stays silent";
}

TEST_F(FightTest, BurnsAndFreezesTickHalfTheirPowerAfterTheFirstBlow) {
  makeHero("1", -5000);
  driveHero = false;
  // At speed 1 the 0.2 s between ticks is plain clock time, with no division by 1.2.
  field.speed = 1;
  // The ticks share half of the skill's 100: 50 / 25 = 2 for fire, 50 / 8 = 6.25 for ice, and 50 /
  // 5 = 10 for ice on a boss. The first blow is the full 100 for fire but 50 for ice.
  struct Case {
    bool ice;
    std::int32_t bossType;
    int ticks;
    double first, each;
  } cases[] = {{false, kRegular, 25, 100, 2}, {true, kRegular, 8, 50, 6.25}, {true, kBoss, 5, 50, 10}};
  for (const Case& c : cases) {
    Enemy& enemy = makeEnemy(0, kDummy, c.bossType);
    const Hit skill{"1", 100, 0, false, false};
    c.ice ? enemy.onIce(skill) : enemy.onFire(skill);
    EXPECT_DOUBLE_EQ(enemy.MaxHealth - enemy.curHealth, c.first);
    EXPECT_EQ(enemy.decreaseRate, c.ice ? 0 : 1);
    run(0.2 * c.ticks + 0.01);
    EXPECT_NEAR(enemy.MaxHealth - enemy.curHealth, c.first + c.each * c.ticks, 1e-9) << c.ticks;
    if (c.ice) {
      EXPECT_EQ(enemy.decreaseRate, 0) << "still frozen right after the last tick";
      run(0.82);
      EXPECT_EQ(enemy.decreaseRate, 1) << "thawed 0.8 s later";
    }
    enemy.object().destroyNow();
  }
}

TEST_F(FightTest, TicksOfAHeldBattleGoOnWhenItRunsAgain) {
  makeHero("1", -5000);
  driveHero = false;
  Enemy& enemy = makeEnemy(0, kDummy);
  field.speed = 1;
  enemy.onFire({"1", 100, 0, false, false});
  field.speed = 0;
  // One tick of 2 still lands on the first 100. The other 24 need 4.8 s once the battle runs
  // again, which the later 5.1 s covers, for 150 in all.
  run(3);
  EXPECT_DOUBLE_EQ(enemy.MaxHealth - enemy.curHealth, 102) << "the wait under way ends, then the ticks hold";
  field.speed = 1;
  run(5.1);
  EXPECT_NEAR(enemy.MaxHealth - enemy.curHealth, 150, 1e-9);
}

TEST_F(FightTest, ACoolDownBegunWhileTheBattleIsHeldEndsOnceItRuns) {
  Player& hero = makeHero("1", 850);
  Enemy& enemy = makeEnemy(900, kDummy);
  field.speed = 0;
  hero.updateTimeBuf();
  run(1);
  EXPECT_FALSE(hero.canAttack) << "the attack began";
  EXPECT_DOUBLE_EQ(enemy.curHealth, enemy.MaxHealth) << "but a held figure does not move";
  // The figures are told of a new speed through updateTimeBuf, unlike the burn ticks of the test
  // above, which follow field.speed without it. Three seconds then hold three cool-downs of 0.833
  // s, hence at least 30 damage.
  field.speed = 1.2f;
  hero.updateTimeBuf();
  enemy.updateTimeBuf();
  run(3);
  EXPECT_GE(enemy.MaxHealth - enemy.curHealth, 30) << "the hero strikes again and again";
}

TEST_F(FightTest, HeroDodgesTakesItsShareAndFallsOnce) {
  Player& hero = makeHero("1");
  hero.stats.def = 0.9;  // capped at 0.8 when hit
  hero.OnAttacked(100, 0);
  // The capped defense lets through 100 × (1 - 0.8) = 20, and the cap is written back into the
  // stats.
  EXPECT_DOUBLE_EQ(hero.stats.MaxHealth - hero.curHealth, 20);
  EXPECT_DOUBLE_EQ(hero.stats.def, 0.8);
  EXPECT_EQ(field.flashes, 1);

  hero.stats.avoid = 1;
  int dodged = 0;
  // An avoid of 1 still dodges only about 0.8 of the blows. With 400 tries the standard deviation
  // is 0.02, so the tolerance of 0.06 is three of them. The tiny damage makes each hit visible
  // without wearing the hero down.
  for (int i = 0; i < 400; ++i) {
    const double before = hero.curHealth;
    hero.OnAttacked(0.001, 0);
    dodged += hero.curHealth == before;
  }
  EXPECT_NEAR(dodged / 400.0, 0.8, 0.06);
  EXPECT_THAT(field.shownNumbers(), Contains("Dodge 0"));

  // No dodge may spare the hero from the fatal blow. The second one after it must not report
  // another fall.
  hero.stats.avoid = 0;
  hero.OnAttacked(1e6, 0);
  EXPECT_TRUE(hero.dead);
  EXPECT_EQ(hero.curHealth, 0);
  EXPECT_EQ(hero.animationName(), "death");
  hero.OnAttacked(1e6, 0);
  // The death animation takes 0.5 / 1.92 = 0.26 s. The 0.04 s margin carries over into the next
  // run, which therefore ends just after the loss is due.
  run(0.5 / (1.2 * 1.6) + 0.04);
  EXPECT_EQ(field.fallen, 1) << "as the death animation ends";
  EXPECT_EQ(field.lost, 0);
  run(0.5 / 1.2);
  EXPECT_EQ(field.lost, 1) << "the stage is lost 0.5 / playSpeed s later";
  EXPECT_THAT(field.sounds, Contains("Sounds/voice_girldeath"));
}

TEST_F(FightTest, TheStageEnemyStrikesTheHeroOnItsInterval) {
  Player& hero = makeHero("1");
  hero.object().setPosition({0, kGroundY});
  makeEnemy(60, {.MaxHealth = 1e6, .atk = 50, .def = 0, .pierce = 0, .aspd = 40, .mspd = 0});
  // 1 / 0.4 / 1.2 = 2.08 s. Seven seconds hold three whole intervals; a fourth would end at 8.33
  // s.
  const double interval = 1 / (40 * 0.01) / 1.2;
  hero.canAttack = false;  // the hero only stands there
  hero.attackcooltime = 1e9;
  std::vector<double> struck;
  double health = hero.curHealth;
  run(7, [&] {
    if (hero.curHealth < health) struck.push_back(now());
    health = hero.curHealth;
  });
  ASSERT_EQ(struck.size(), 3U);
  EXPECT_NEAR(struck[1] - struck[0], interval, 0.045);
}

TEST_F(FightTest, AFrozenChargerStrikesNothing) {
  Player& hero = makeHero("1");
  hero.object().setPosition({0, kGroundY});
  Enemy& enemy = makeEnemy(200, {.MaxHealth = 1e6, .atk = 50, .def = 0, .pierce = 0, .aspd = 0, .mspd = 0});
  enemy.attack_types = {"m"};
  enemy.ranges = {"100"};  // 336 units: the hero lies on its way
  enemy.EnemyAttack();
  // The freeze comes after the charge has begun, and its power of 0 does no damage of its own. The
  // charger's attack of 50 would show in the hero's health if it connected.
  enemy.onIce({"1", 0, 0, false, false});
  run(1);
  EXPECT_DOUBLE_EQ(hero.curHealth, hero.stats.MaxHealth);
}

TEST_F(FightTest, ARangeEventOfAnUnknownKindMakesNothing) {
  Player& hero = makeHero("9");
  makeEnemy(300, kDummy);
  run(3);
  EXPECT_EQ(hero.animationName().empty(), false);
  EXPECT_EQ(field.arrows->childCount(), 0U);
}

TEST_F(FightTest, TheSkillBurnsFreezesOrStrikesByJobAndShieldsTheHero) {
  struct Case {
    std::int32_t job;
    double first;
    float rate;
  } cases[] = {{0, 100, 1}, {2, 100, 1}, {3, 50, 0}};
  for (const Case& c : cases) {
    tables.CharExcels["1"].job = c.job;
    Player& hero = makeHero("1");
    Enemy& enemy = makeEnemy(3000, kDummy);
    hero.SkillClick(nullptr);
    hero.OnAttacked(100, 0);
    EXPECT_DOUBLE_EQ(hero.curHealth, hero.stats.MaxHealth) << "untouchable during the skill";
    // The skill lands after 0.3 / 1.92 = 0.156 s. The 0.03 s margin is shorter than the wait for a
    // first burn or freeze tick, so the health lost is that of the first blow alone.
    run(0.3 / (1.2 * 1.6) + 0.03);
    EXPECT_DOUBLE_EQ(enemy.MaxHealth - enemy.curHealth, c.first) << "at any distance, job " << c.job;
    EXPECT_EQ(enemy.decreaseRate, c.rate) << c.job;
    hero.object().destroyNow();
    enemy.object().destroyNow();
  }
}

TEST_F(FightTest, ACriticalHitHopsToTheTopAndLandsOnTheGround) {
  // A chance of 1 makes the blow critical for certain, and 25 stands apart from the plain 10. The
  // run of 0.5 s is shorter than one cool-down, so a single blow lands.
  tables.CharExcels["1"].crt = 1;
  tables.CharExcels["1"].crtpwr = 25;
  Player& hero = makeHero("1", 850);
  Enemy& enemy = makeEnemy(900, kDummy);
  double highest = kGroundY;
  run(0.5, [&] { highest = std::max(highest, hero.object().position().y); });
  EXPECT_NEAR(highest, kGroundY + 160, 1e-6);
  EXPECT_NEAR(hero.object().position().y, kGroundY, 1e-6);
  EXPECT_DOUBLE_EQ(enemy.MaxHealth - enemy.curHealth, 25) << "the critical power lands";
  EXPECT_THAT(field.shownNumbers(), Contains("CRITICAL\n25"));
}

// A shot of each flight that bursts: a straight one on the way and at its end, a cannon ball in the air.
class ProjectileTest : public FightTest {
 protected:
  ProjectileTest() {
    // The burst lasts 0.3 s, so a shot is still there 0.2 s after explosion() and gone after 0.4
    // s.
    write("Skeletons/shot", R"(<Skeleton sprites="fig/">
  <Bone name="body"/>
  <Slot name="body" bone="body" attachment="body"/>
  <Animation name="fly" duration="0.2"/>
  <Animation name="explosion" duration="0.3"/>
</Skeleton>)");
    for (const char* kind : {"magic1", "cannon2", "arrow6"})
      templates[std::string("Prefabs/range/") + kind + ".xml"] =
          R"(<Arrow component="SkeletonAnimation" data="Skeletons/shot" animation="fly" loop="true"/>)";
  }

  // Returns a handle, as a shot removes itself on arrival or after its burst. What speed means
  // depends on the kind: units per second for a straight shot, progress per step for an arced
  // arrow.
  engine::Handle<Arrow> fire(const std::string& kind, engine::Vec2 from, engine::Vec2 to, float speed) {
    Arrow* arrow = makeProjectile(field, "char_", kind, from, 1);
    arrow->shoot(kind, to, 10, speed);
    return *arrow;
  }
  void wait(double seconds) { run(seconds); }
};

TEST_F(ProjectileTest, AStraightShotFliesDistanceOverSpeedAndABurstStopsItSoundsOnceAndEndsItsAnimation) {
  driveHero = false;
  const engine::Handle<Arrow> through = fire("magic1", {0, 0}, {900, 0}, 450);
  EXPECT_THAT(field.sounds, ElementsAre()) << "a magic shot leaves silently";
  wait(1.96);
  ASSERT_TRUE(through) << "900 units at 450 a second take 2 s";
  wait(0.08);
  EXPECT_FALSE(through) << "gone on arrival";
  EXPECT_THAT(field.sounds, ElementsAre()) << "an arrival is no burst";

  const engine::Handle<Arrow> stopped = fire("magic1", {0, 0}, {900, 0}, 450);
  wait(0.5);
  const double x = stopped->object().position().x;
  stopped->explosion();
  stopped->explosion();
  EXPECT_TRUE(stopped->dead);
  wait(0.2);
  ASSERT_TRUE(stopped) << "the burst plays out first";
  EXPECT_DOUBLE_EQ(stopped->object().position().x, x) << "it stops where it was";
  EXPECT_THAT(field.sounds, ElementsAre("Sounds/laser_hit")) << "one burst, one sound";
  wait(0.2);
  EXPECT_FALSE(stopped) << "removed when its burst ends";

  field.sounds.clear();
  const engine::Handle<Arrow> ball = fire("cannon2", {0, 60}, {900, 60}, 450);
  wait(0.1);
  // Turned and 60 units up, so that the reset of both height and rotation shows.
  ball->object().setRotation(30);
  ball->explosion();
  EXPECT_DOUBLE_EQ(ball->object().position().y, kGroundY) << "a cannon ball bursts on the ground";
  EXPECT_DOUBLE_EQ(ball->object().rotation(), 0);
  const engine::Handle<Arrow> feathered = fire("arrow6", {0, 0}, {300, 0}, 0.1F);
  feathered->explosion();
  EXPECT_THAT(field.sounds, ElementsAre("Sounds/cannon_shoot", "Sounds/cannon_hit", "Sounds/arrow_shoot"))
      << "the sixth arrow lands silently";
}

}  // namespace
}  // namespace quelbrine::testing
