// What the tower's shots do to the defense enemies: the cannons' splash, the slowing arrow, the beams' lingering
// damage, and the kills that count for no hero.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battlefield_fixture.h"
#include "engine/tween/tweening.h"
#include "units/enemies/arrow.h"
#include "units/enemies/defense_enemy.h"
#include "units/heroes/defense_player.h"

namespace quelbrine::testing {
namespace {

// Without defence or pierce the damage equals the power dealt, and 1000 health outlasts the hits
// of these tests. With no speeds it neither walks nor strikes.
constexpr EnemyStats kTough{.MaxHealth = 1000, .atk = 0, .def = 0, .pierce = 0, .aspd = 0, .mspd = 0};

class DefenseUnitsTest : public BattleTest {
 protected:
  DefenseUnitsTest() {
    templates["Prefabs/range/continue/arrow4.xml"] = R"(<Object/>)";
    // The lingering effects show up later as children of the enemy under these same names, which
    // is how the tests tell that one is running.
    for (const char* kind : {"fireline", "shockwave1", "plasmalaser1"})
      templates[std::string("Prefabs/range/continue/") + kind + ".xml"] = R"(<Object/>)";
    makeHero("1", -5000);  // far away: the enemies only need a target that stands
    driveHero = false;
    // At speed 1 the times in the tests are plain seconds, not divided by the fixture's usual 1.2.
    field.speed = 1;
    layer = &field.root->addChild("EnemyLayer");
  }

  // Unlike makeEnemy, this does not register the enemy with the field, so a test can hold several
  // at once. One that needs a current enemy sets field.enemy itself.
  DefenseEnemy& enemyAt(double x, EnemyStats stats = kTough) {
    engine::Object& object = layer->addChild("enemy7");
    object.add<engine::physics::CircleCollider>().radius = 40;
    object.addChild("skeleton").add<engine::skeleton::SkeletonAnimation>().setDataPath("Skeletons/enemy");
    DefenseEnemy& enemy = object.add<DefenseEnemy>();
    enemy.gameScene = &field;
    enemy.stats = stats;
    enemy.attack_types = {"n"};
    enemy.ranges = {"30"};
    enemy.headendYpos = 100;
    enemy.summon(x);
    return enemy;
  }

  // A tower's shot of `kind` touching `enemy`, fired from where it stands.
  Arrow& towerShot(const std::string& kind, double x, double power) {
    // The kind travels in the object's name alone; the arrow itself is given nothing but its
    // power.
    engine::Object& shot = field.arrows->addChild("tower_" + kind);
    shot.setPosition({x, kGroundY});
    Arrow& arrow = shot.add<Arrow>();
    arrow.atk = power;
    return arrow;
  }
  // Sends the contact message directly, so the hit lands at once, with no frame to run and no
  // colliders that have to meet.
  void touch(DefenseEnemy& enemy, Arrow& shot) { enemy.object().send("OnContactEnter", &shot.object()); }
  static double lost(const Enemy& enemy) { return enemy.MaxHealth - enemy.curHealth; }

  engine::Object* layer = nullptr;
};

// The burn's flames are drawn a frame every 0.2 s; on a defense enemy they flicker at the game's speed.
TEST_F(DefenseUnitsTest, ItsFlamesFlickerAtTheGamesSpeed) {
  // The fixture's own template is an empty object without an animation, so it is replaced before
  // onFire creates the flames.
  templates["Prefabs/range/onfire.xml"] = R"(<SkeletonAnimation data="Skeletons/enemy" animation="idle"/>)";
  field.speed = 1.2F;
  DefenseEnemy& enemy = enemyAt(0);
  enemy.onFire({"1", 10, 0, false, false});
  auto* flames = enemy.object().child("onfire")->get<engine::skeleton::SkeletonAnimation>();
  ASSERT_NE(flames, nullptr);
  // The speed is a float widened to double. Comparing with a plain 1.2 would fail, because 1.2F is
  // a slightly different number.
  EXPECT_DOUBLE_EQ(flames->speed(), static_cast<double>(1.2F));
}

TEST_F(DefenseUnitsTest, ACannonStrikesEveryShownEnemyWithinItsSplash) {
  DefenseEnemy& struck = enemyAt(0);
  // One short of the splash of 180, while `edge` stands exactly on it: the limit itself is
  // outside. The enemy at -170 shows that the splash reaches both ways.
  DefenseEnemy& near = enemyAt(179);
  DefenseEnemy& behind = enemyAt(-170);
  DefenseEnemy& edge = enemyAt(180);
  DefenseEnemy& waiting = enemyAt(50);
  // It stands well inside the splash, so being hidden is the only thing that spares it.
  waiting.object().setActive(false);
  Arrow& shot = towerShot("cannon2", 0, 30);
  touch(struck, shot);
  for (DefenseEnemy* hit : {&struck, &near, &behind}) EXPECT_DOUBLE_EQ(lost(*hit), 30);
  EXPECT_DOUBLE_EQ(lost(edge), 0) << "180 away is out of the splash";
  EXPECT_DOUBLE_EQ(lost(waiting), 0) << "a waiting enemy is never hit";
  EXPECT_TRUE(shot.dead);

  // The splash has already set `dead` on the shot, and a later contact has to respect that, or one
  // shot could hurt the same enemy twice.
  touch(near, shot);
  EXPECT_DOUBLE_EQ(lost(near), 30) << "a spent shot hits nothing more";
  for (auto [kind, radius] : {std::pair{"cannon1", 50.0}, {"cannon3", 220.0}, {"stone1", 0.0}})
    EXPECT_DOUBLE_EQ(cannonSplash(kind), radius) << kind;
}

TEST_F(DefenseUnitsTest, TheSlowingArrowHalvesTheEnemyForGoodAndDoesNotStack) {
  DefenseEnemy& enemy = enemyAt(0);
  touch(enemy, towerShot("arrow4", 0, 40));
  EXPECT_DOUBLE_EQ(lost(enemy), 20) << "half at once";
  EXPECT_FLOAT_EQ(enemy.decreaseRate, 0.5F);
  ASSERT_TRUE(enemy.object().child("arrow4"));

  // Another 20 at once brings the loss to 40. The effect already running is neither doubled nor
  // replaced.
  touch(enemy, towerShot("arrow4", 0, 40));
  EXPECT_DOUBLE_EQ(lost(enemy), 40) << "a second arrow while the first lingers deals its half alone";
  // Five ticks, 5 s apart, and a little more so that the last one falls inside the run.
  run(5 * 5 + 0.1);
  // Five ticks of (40 × 0.5) × 0.5 / 5 each, from the first arrow only.
  EXPECT_NEAR(lost(enemy), 40 + 10, 1e-9);
  EXPECT_FALSE(enemy.object().child("arrow4")) << "the effect ends after its last tick";
  EXPECT_FLOAT_EQ(enemy.decreaseRate, 0.5F) << "but the slow stays";
}

TEST_F(DefenseUnitsTest, ABeamGrowsToItsTargetHandsItOneLingeringHitAndFollowsIt) {
  DefenseEnemy& enemy = enemyAt(400);
  engine::Object& beam = field.arrows->addChild("tower_fireline");
  beam.setPosition({0, 0});
  Arrow& arrow = beam.add<Arrow>();
  // The beam destroys its own object, so the test watches it through a handle; the reference would
  // dangle.
  const engine::Handle<engine::Object> alive = beam;
  arrow.LineShoot("fireline", &enemy.object(), 60, 1, 1000, 3);
  run(0.1);
  EXPECT_DOUBLE_EQ(lost(enemy), 0) << "still growing";
  // At 0.25 s in all the beam has arrived, and half of its 60 is dealt at once.
  run(0.15);
  EXPECT_DOUBLE_EQ(lost(enemy), 30) << "half of its power as it arrives";
  EXPECT_TRUE(enemy.object().child("fireline"));
  enemy.object().setPosition({500, kGroundY});
  engine::tween::kill(enemy.object());  // its own step would take it back
  run(0.05);
  EXPECT_NEAR(beam.scale().y, engine::length(engine::Vec2{500, kGroundY}) / 331.2, 1e-6)
      << "it follows the target's feet";
  run(2.8);
  EXPECT_FALSE(alive) << "gone once its time is up";
  // The run now stands at 9.3 s. The hand-off came by 0.25 s, so the third tick is due by 9.25 s.
  // The lingering damage goes on although the beam itself ended earlier.
  run(6.2);
  EXPECT_NEAR(lost(enemy), 30 + 15, 1e-9) << "then three ticks, 3 s apart, of a quarter of the power in all";
}

TEST_F(DefenseUnitsTest, ABeamEndsWhenItsTargetFallsOrLeavesItsRange) {
  // Half of the beam's 100 is 50, far more than this enemy's 10 health, so the hand-off itself
  // kills it.
  DefenseEnemy& falls = enemyAt(300, {.MaxHealth = 10, .atk = 0, .def = 0});
  engine::Object& first = field.arrows->addChild("tower_shockwave1");
  const engine::Handle<engine::Object> firstAlive = first;
  first.add<Arrow>().LineShoot("shockwave1", &falls.object(), 100, 1, 1000, 3);
  run(0.3);
  EXPECT_TRUE(falls.dead);
  EXPECT_FALSE(firstAlive) << "its target fell at the hand-off";

  DefenseEnemy& leaves = enemyAt(300);
  engine::Object& second = field.arrows->addChild("tower_plasmalaser1");
  const engine::Handle<engine::Object> secondAlive = second;
  second.add<Arrow>().LineShoot("plasmalaser1", &leaves.object(), 10, 1, 600, 3);
  run(0.2);
  ASSERT_TRUE(secondAlive);
  // 700 away against a range of 600. The enemy still lives, so the distance alone ends the beam.
  leaves.object().setPosition({700, kGroundY});
  engine::tween::kill(leaves.object());
  run(0.05);
  EXPECT_FALSE(secondAlive) << "beyond the tower's range";

  engine::Object& third = field.arrows->addChild("tower_fireline");
  const engine::Handle<engine::Object> thirdAlive = third;
  third.add<Arrow>().LineShoot("fireline", nullptr, 10, 1, 600, 3);
  run(0.02);
  EXPECT_FALSE(thirdAlive) << "without a target it is gone at once";
}

TEST_F(DefenseUnitsTest, AnEnemyWithoutAttackSpeedNeverStrikes) {
  Player& target = *field.player;
  // Zero and a negative speed both have to mean "no attack": neither may turn into an endless or
  // negative wait between blows.
  for (float aspd : {0.0F, -5.0F}) {
    DefenseEnemy& enemy =
        enemyAt(target.object().position().x + 10, {.MaxHealth = 100, .atk = 50, .def = 0, .aspd = aspd});
    run(5);
    EXPECT_DOUBLE_EQ(target.curHealth, target.stats.MaxHealth) << aspd;
    // Removed at once, so that it cannot take part in the next round.
    enemy.object().destroyNow();
  }
  // The same place and power with a working attack speed, which proves that the silence above came
  // from the speed and not from a target out of reach.
  DefenseEnemy& striker =
      enemyAt(target.object().position().x + 10, {.MaxHealth = 100, .atk = 50, .def = 0, .aspd = 40});
  run(5);
  EXPECT_LT(target.curHealth, target.stats.MaxHealth) << "one that has it strikes";
  striker.object().destroyNow();
}

TEST_F(DefenseUnitsTest, ATowerKillPaysItsGoldButCountsForNoHero) {
  field.user.wave = 5;
  field.user.hero = "3";
  DefenseEnemy& regular = enemyAt(0, {.MaxHealth = 5, .atk = 0, .def = 0});
  touch(regular, towerShot("stone1", 0, 10));
  EXPECT_TRUE(regular.dead);
  EXPECT_THAT(field.gold, ::testing::ElementsAre(8)) << "wave 5 and hero 3";
  EXPECT_THAT(field.credited, ::testing::ElementsAre()) << "a tower's kill counts for no hero";
  EXPECT_EQ(field.kills, 1);

  DefenseEnemy& small = enemyAt(0, {.MaxHealth = 5, .atk = 0, .def = 0});
  // Set after the enemy was summoned, which is early enough for the gold because that is reckoned
  // at its death: 8 × 10 = 80.
  small.bossType = kSmallBoss;
  // The first value names the hero who dealt the blow, and that name is what the kill is credited
  // to.
  small.OnAttacked({"3", 10, 0, false, false});
  EXPECT_THAT(field.gold, ::testing::ElementsAre(8, 80)) << "a small boss pays ten times";
  EXPECT_THAT(field.credited, ::testing::ElementsAre("3"));
}

}  // namespace
}  // namespace quelbrine::testing

namespace quelbrine::testing {
namespace {

// The defense hero's scene beyond the battlefield: the wave's enemies and the hand controls.
class HeroField final : public DefenseField {
 public:
  // Plain pointers filled in by the test, which has to keep the enemies alive for as long as the
  // hero may ask for them.
  std::vector<Foe*> enemies;
  bool automatic = false;
  double house = -500;
  bool autoBattle() const override { return automatic; }
  double houseX() const override { return house; }
  double laneWidth() const override { return 1480; }
  std::vector<Foe*> foes() override { return enemies; }
  // There is no button in this scene, so the hero must cope with a null one.
  ui_kit::CoolingBtn* attackButton() override { return nullptr; }
};

class DefenseHeroTest : public DefenseUnitsTest {
 protected:
  // field.player stays the distant hero from the base constructor, so enemies still have that one
  // as their target. run does not tick this hero either: the tests call playerUpdate with the left
  // and right keys.
  DefensePlayer& defenseHero(double x) {
    engine::Object& object = field.root->addChild("char1");
    object.add<engine::physics::CircleCollider>().radius = 40;
    DefensePlayer& hero = object.add<DefensePlayer>();
    hero.gameScene = &field;
    // The hero talks to two scenes: `gameScene` for what every fighter needs, and this one for the
    // lane, the house and the wave's enemies.
    hero.field = &heroField;
    hero.mainChar = true;
    hero.StartPos.x = x;
    hero.setChar({tables, field.user, inventory, field.owned}, "1", upgrades);
    hero.updateTimeBuf();
    return hero;
  }
  HeroField heroField;
};

TEST_F(DefenseHeroTest, ASwingStrikesEveryEnemyInReachAndInFront) {
  DefensePlayer& hero = defenseHero(0);
  const double reach = hero.stats.range;
  ASSERT_NEAR(reach, 80, 1e-4) << "a melee hero without a weapon reaches 0.8 of its row's range";
  DefenseEnemy& ahead = enemyAt(reach - 5);
  // Two units inside the tolerated half of the hero's size, whereas the enemy at -30 lies beyond
  // it.
  DefenseEnemy& overlapping = enemyAt(-hero.collidersize * 0.5 + 2);
  DefenseEnemy& behind = enemyAt(-30);
  DefenseEnemy& far = enemyAt(reach + 60);
  for (DefenseEnemy* e : {&ahead, &overlapping, &behind, &far}) {
    // The enemies must stay exactly where they were put, so a step already under way is stopped
    // and no new one can begin.
    engine::tween::kill(e->object());
    e->stats.mspd = 0;
    heroField.enemies.push_back(e);
  }
  hero.Attack();
  // Long enough to pass the attack_end event at 0.3 s, which is when the swing lands.
  run(0.6);
  EXPECT_GT(lost(ahead), 0);
  EXPECT_GT(lost(overlapping), 0) << "within half its own size counts as in front";
  EXPECT_DOUBLE_EQ(lost(behind), 0);
  EXPECT_DOUBLE_EQ(lost(far), 0);
}

TEST_F(DefenseHeroTest, HandDrivenHeroStaysOnTheLaneAndLeftWins) {
  DefensePlayer& hero = defenseHero(700);
  // Only the first few steps are needed to cover the 20 units to the end; the rest push against it
  // and must not get past.
  for (int i = 0; i < 50; ++i) {
    hero.playerUpdate(false, true);
    run(0.02);
  }
  EXPECT_DOUBLE_EQ(hero.object().position().x, 720) << "the lane's end at 1480 / 2 − 20";
  const double x = hero.object().position().x;
  hero.playerUpdate(true, true);
  run(0.02);
  EXPECT_LT(hero.object().position().x, x) << "both held: it goes left";
}

TEST_F(DefenseHeroTest, ByItselfItStepsSlowerLeftOfTheLineAttacksThirtyInsideItsReachAndWaitsAtTheHouse) {
  heroField.automatic = true;
  DefensePlayer& hero = defenseHero(-450);
  // Exactly 50 away, the same as the attack distance of 80 − 30, so the first tick tests the limit
  // itself: it must be undercut, not just met.
  DefenseEnemy& target = enemyAt(-400);
  engine::tween::kill(target.object());
  target.stats.mspd = 0;
  field.enemy = target;
  const auto tick = [&] {
    hero.playerUpdate(false, false);
    run(0.02);
  };
  ASSERT_NEAR(hero.stats.range - 30, 50, 1e-4);
  tick();
  EXPECT_FALSE(hero.playing("attack")) << "exactly 30 inside its reach is not yet in reach";
  EXPECT_NEAR(hero.object().position().x, -450 + 0.8 * hero.mspd, 1e-4) << "left of -320 at 80 % of its pace";
  tick();
  EXPECT_TRUE(hero.playing("attack"));

  field.enemy = {};
  heroField.house = -1000;
  // Lets the swing finish, since the walk back is measured from the first tick after it.
  run(1);
  for (int i = 0; i < 20; ++i) tick();
  // The hero set out from -446 after its one slowed step of 4. The way back covers the full 5 a
  // tick although it too lies left of -320.
  EXPECT_NEAR(hero.object().position().x, -446 - 20 * hero.mspd, 1e-4) << "back to the house at its full pace";
  // Exactly 10 from the house, which already counts as having arrived.
  hero.object().setPosition({heroField.house + 10, kGroundY});
  tick();
  EXPECT_EQ(hero.animationName(), "idle") << "within 10 of the house it waits";
  EXPECT_TRUE(hero.skeletonHero()->skeleton().flipX()) << "facing the lane";
}

TEST_F(DefenseHeroTest, ARangedHeroSwingsByHandWithTheSwingsSoundAndShootsSilentlyByItself) {
  // Has to come before defenseHero, because setChar reads the row when the hero is built.
  tables.CharExcels["1"].job = 2;
  DefensePlayer& hero = defenseHero(0);
  ASSERT_NEAR(hero.stats.range, 100, 1e-4) << "a ranged hero keeps its row's reach";
  DefenseEnemy& target = enemyAt(80);
  engine::tween::kill(target.object());
  target.stats.mspd = 0;
  field.enemy = target;
  hero.playerUpdate(false, false);  // the touching distance of the target
  field.sounds.clear();
  hero.Attack();
  EXPECT_EQ(hero.animationName(), "attack4");
  EXPECT_THAT(field.sounds, ::testing::ElementsAre("Sounds/punch"));
  // The swing has to be over before the next attack, so that the second one can start its own
  // animation.
  run(1.5);
  heroField.automatic = true;
  field.sounds.clear();
  hero.Attack();
  EXPECT_EQ(hero.animationName(), "attack_range");
  EXPECT_THAT(field.sounds, ::testing::ElementsAre()) << "its projectile sounds for itself";
}

TEST_F(DefenseHeroTest, TheSkillEventNamesItsArea) {
  // The numbers are table units of 3.36 scene units each, scaled by the second argument: 300 ×
  // 3.36 × 0.8 = 806.4 to the front and 100 × 3.36 × 0.8 = 268.8 to the back.
  const auto area = skillArea("skill_end_300_100", 0.8);
  ASSERT_TRUE(area);
  EXPECT_NEAR(area->front, 806.4, 1e-9);
  EXPECT_NEAR(area->back, 268.8, 1e-9);
  EXPECT_FALSE(skillArea("skill_end", 0.8)) << "without its numbers it names no area";
}

}  // namespace
}  // namespace quelbrine::testing
