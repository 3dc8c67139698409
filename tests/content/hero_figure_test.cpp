// The first hero, made from its own templates and figure, lands its blows where its animations say.
#include <gtest/gtest.h>

#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "support/memory_texture.h"
#include "units/battlefield_fixture.h"

namespace quelbrine {
namespace {

TEST(HeroFigure, TheFirstHeroRunsUpAndPunchesWithItsOwnFigure) {
  support::MemoryTextureMaker maker;
  const engine::render::Atlases atlases(engine::render::Atlases::besideBinary(), maker);
  engine::World world;
  // Templates with skeletons find their library through the world, so it is attached before the
  // first prefab is made. The maker and the atlases are declared earlier so that they outlive the
  // world that uses them.
  world.attach(std::make_unique<engine::skeleton::SkeletonLibrary>(engine::resources::root(), atlases));
  engine::resources::TemplateLibrary templates;
  templates.loadAllStyles();
  engine::Prefabs prefabs{world, templates};
  testing::TestField field{world, prefabs};

  Tables tables;
  // The row's key must be the one given to setChar below. Its atk of 7 and height of 50 return in
  // the expectations at the end.
  tables.CharExcels["1"] =
      CharExcel{.index = "1", .job = 0, .hp = 100, .atk = 7, .mspd = 5, .range = 150, .aspd = 160, .height = 50};
  engine::Object& made = field.root->adopt(prefabs.instantiate("Prefabs/Player"));
  made.setName("char1");
  Player& hero = made.add<Player>();
  hero.gameScene = &field;
  hero.mainChar = true;
  InvenList inventory;
  hero.setChar({tables, field.user, inventory, field.owned}, "1", CharData{});
  hero.updateTimeBuf();
  field.player = hero;
  EXPECT_EQ(hero.animationName(), "run");
  EXPECT_NEAR(hero.collidersize, 40 * 1.3, 1e-9);

  engine::Object& target = field.root->addChild("enemy7");
  target.add<engine::physics::CircleCollider>().radius = 50;
  target.addChild("skeleton").add<engine::skeleton::SkeletonAnimation>().setDataPath("Skeletons/char/char2");
  Enemy& enemy = target.add<Enemy>();
  enemy.gameScene = &field;
  enemy.stats = {.MaxHealth = 1000};
  enemy.summon(1200);
  field.enemy = enemy;

  bool punched = false;
  // The loop stops at the first step that costs the enemy health, so the checks after it see one
  // step's damage: 1000 - 993 = 7, the hero's atk. If no blow lands within 400 steps, the
  // assertion fails instead of the test hanging.
  for (int step = 0; step < 400 && !punched; ++step) {
    hero.playerUpdate();
    world.frame(engine::kStepSeconds);
    punched = enemy.curHealth < enemy.MaxHealth;
  }
  ASSERT_TRUE(punched);
  EXPECT_DOUBLE_EQ(enemy.MaxHealth - enemy.curHealth, 7);
  EXPECT_EQ(hero.animationName(), "attack4") << "bare-handed";
  EXPECT_NEAR(hero.object().position().y, kGroundY, 1e-9) << "the feet stay on the ground";
  // The height of 50 from the table gives 1.3 * 50 * 3.36 = 218.4.
  EXPECT_NEAR(hero.headendYpos, 1.3 * 50 * 3.36, 1e-3);
}

}  // namespace
}  // namespace quelbrine
