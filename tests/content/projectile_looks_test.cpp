// Every projectile's look flies and bursts: without an "explosion" a hit would vanish without showing, and the
// effects that sit on an enemy or a hero have the animation their templates start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "engine/skeleton/skeleton_library.h"
#include "support/memory_texture.h"

namespace quelbrine {
namespace {

namespace fs = std::filesystem;

class ProjectileLooks : public ::testing::Test {
 protected:
  support::MemoryTextureMaker maker;
  engine::render::Atlases atlases{engine::render::Atlases::besideBinary(), maker};
  engine::skeleton::SkeletonLibrary library{engine::resources::root(), atlases};
};

TEST_F(ProjectileLooks, EveryProjectileTemplateHasASkeletonThatFliesAndBursts) {
  int kinds = 0;
  for (const auto& entry : fs::directory_iterator(engine::resources::root() / "Prefabs" / "range")) {
    const std::string kind = entry.path().stem().string();
    if (entry.path().extension() != ".xml" || kind == "onfire" || kind == "onice") continue;
    const auto data = library.load("Skeletons/range/" + kind);
    EXPECT_TRUE(data->findAnimation("fly")) << kind;
    EXPECT_TRUE(data->findAnimation("explosion")) << kind;
    ++kinds;
  }
  EXPECT_GE(kinds, 30);  // arrows 1-8, spear, fireball, magic and healing 1-4, enemy shots, cannons, beams
}

// A beam grows from the tower's muzzle along its +y; at y scale 1 it is as long as the tower takes it to be.
TEST_F(ProjectileLooks, ABeamStartsAtTheMuzzleAndSpansItsLengthAtScaleOne) {
  const struct {
    const char* kind;
    double length;
  } beams[] = {{"fireline", 331.2}, {"shockwave1", 273.6}, {"plasmalaser1", 428.4}};
  for (const auto& beam : beams) {
    const engine::render::SpriteFrame* shot = atlases.findSprite(std::string("range/") + beam.kind + "/shot");
    ASSERT_NE(shot, nullptr) << beam.kind;
    EXPECT_GE(shot->box.min.y, 0) << beam.kind << ": nothing of it shows behind the muzzle";
    EXPECT_GE(shot->box.max.y, beam.length) << beam.kind;
    EXPECT_LT(shot->box.max.y, beam.length + 30) << beam.kind << ": only its tip glow passes the target";
  }
}

TEST_F(ProjectileLooks, EveryEffectHasTheAnimationItsTemplateStarts) {
  const struct {
    const char* skeleton;
    const char* animation;
  } cases[] = {{"Skeletons/range/onfire", "burn"},
               {"Skeletons/range/onice", "freeze"},
               {"Skeletons/effects/fever", "fever"},
               {"Skeletons/effects/wind", "wind"},
               {"Skeletons/effects/ripple", "ripple"},
               {"Skeletons/effects/coin", "pop"},
               {"Skeletons/effects/bosswarning", "bosswarning"}};
  for (const auto& c : cases) EXPECT_TRUE(library.load(c.skeleton)->findAnimation(c.animation)) << c.skeleton;
  const auto summon = library.load("Skeletons/effects/summon");
  for (int grade = 1; grade <= 6; ++grade) {
    EXPECT_TRUE(summon->findAnimation("glow" + std::to_string(grade))) << grade;
    EXPECT_TRUE(summon->findAnimation("burst" + std::to_string(grade))) << grade;
  }
}

}  // namespace
}  // namespace quelbrine
