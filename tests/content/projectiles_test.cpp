// Every shot that a figure's animation fires is a projectile the game knows, made from a template that flies and
// can be touched; the hero's own template carries what its build looks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_library.h"
#include "support/memory_texture.h"
#include "units/enemies/arrow.h"
#include "units/enemies/projectile_kinds.h"

namespace quelbrine {
namespace {

namespace fs = std::filesystem;

// Templates load their figures as the game's do, from the baked atlases.
class ContentTemplates : public ::testing::Test {
 protected:
  ContentTemplates() {
    world.attach(std::make_unique<engine::skeleton::SkeletonLibrary>(engine::resources::root(), atlases));
  }
  support::MemoryTextureMaker maker;
  const engine::render::Atlases atlases{engine::render::Atlases::besideBinary(), maker};
  engine::World world;
  engine::resources::TemplateLibrary templates;
  engine::Prefabs prefabs{world, templates};
};

TEST_F(ContentTemplates, EveryShotOfTheFiguresIsAKnownProjectileWithATemplate) {
  engine::skeleton::SkeletonLibrary library(engine::resources::root(), atlases);
  int shots = 0;
  for (const auto& entry : fs::recursive_directory_iterator(engine::resources::root() / "Skeletons")) {
    fs::path relative = fs::relative(entry.path(), engine::resources::root());
    if (entry.path().extension() != ".xml" || relative.string().starts_with("Skeletons/rigs/")) continue;
    const auto data = library.load(relative.replace_extension().string());
    for (const auto& animation : data->animations)
      for (const auto& event : animation.events) {
        if (event.name.find("range") == std::string::npos || event.name.find("skill_end") != std::string::npos)
          continue;
        ++shots;
        const auto shot = parseRangeEvent(event.name);
        ASSERT_TRUE(shot) << data->path << " " << event.name;
        const auto kind = projectileKind(shot->kind);
        EXPECT_TRUE(kind) << data->path << " fires " << shot->kind;
        const auto made = prefabs.instantiate("Prefabs/range/" + shot->kind);
        EXPECT_TRUE(made->get<Arrow>()) << shot->kind;
        // A beam hits what it grows over and carries no area of its own.
        const bool beam = kind && kind->flight == Flight::Beam;
        EXPECT_EQ(made->get<engine::physics::CircleCollider>() != nullptr, !beam) << shot->kind;
      }
  }
  EXPECT_GT(shots, 0);
}

// The names in one attribute of the hub's scene file.
std::set<std::string> hubSceneNames(const char* attribute) {
  pugi::xml_document scene;
  EXPECT_TRUE(scene.load_file((engine::resources::root() / "Scenes/Game.xml").c_str()));
  std::istringstream words(scene.child("Scene").attribute(attribute).as_string());
  std::set<std::string> names;
  for (std::string word; words >> word;) names.insert(word);
  return names;
}

// A clip is decoded where it is first played unless its scene names it: the stage's first shot of a kind would cost
// that step a millisecond or more.
TEST_F(ContentTemplates, TheHubDecodesTheSoundsOfEveryShotOfTheStagesEnemiesAsItIsBuilt) {
  const std::set<std::string> decoded = hubSceneNames("sounds");
  engine::skeleton::SkeletonLibrary library(engine::resources::root(), atlases);
  int sounds = 0;
  for (const auto& entry : fs::directory_iterator(engine::resources::root() / "Skeletons/enemy")) {
    fs::path relative = fs::relative(entry.path(), engine::resources::root());
    if (entry.path().extension() != ".xml") continue;
    const auto data = library.load(relative.replace_extension().string());
    for (const auto& animation : data->animations)
      for (const auto& event : animation.events) {
        const auto shot = event.name.find("range") == std::string::npos ? std::nullopt : parseRangeEvent(event.name);
        const auto kind = shot ? projectileKind(shot->kind) : std::nullopt;
        if (!kind) continue;
        for (const std::string_view sound : {kind->launchSound, kind->impactSound}) {
          if (sound.empty()) continue;
          ++sounds;
          EXPECT_TRUE(decoded.contains(std::string(sound))) << data->path << " fires " << shot->kind << ": " << sound;
        }
      }
  }
  EXPECT_GT(sounds, 0);
  EXPECT_TRUE(decoded.contains("Sounds/upfail")) << "the stage's loss";
}

// The same for figures: a skeleton is read where its first figure is made unless its scene names its folder.
TEST_F(ContentTemplates, TheHubReadsTheFiguresOfEveryEnemyAndShotOfTheStageAsItIsBuilt) {
  const std::set<std::string> folders = hubSceneNames("skeletons");
  int figures = 0;
  for (const char* templates : {"Prefabs/enemy", "Prefabs/range"})
    for (const auto& entry : fs::recursive_directory_iterator(engine::resources::root() / templates)) {
      if (entry.path().extension() != ".xml") continue;
      pugi::xml_document prefab;
      ASSERT_TRUE(prefab.load_file(entry.path().c_str())) << entry.path();
      for (const pugi::xpath_node& figure : prefab.select_nodes("//SkeletonAnimation[@data]")) {
        ++figures;
        const std::string data = figure.node().attribute("data").as_string();
        EXPECT_TRUE(folders.contains(fs::path(data).parent_path().string())) << entry.path() << ": " << data;
      }
    }
  EXPECT_GT(figures, 0);
}

TEST_F(ContentTemplates, TheHeroTemplateHoldsItsAreaAndEffects) {
  const auto hero = prefabs.instantiate("Prefabs/Player");
  EXPECT_TRUE(hero->get<engine::physics::CircleCollider>());
  EXPECT_TRUE(hero->child("effect"));
  ASSERT_TRUE(hero->child("dashEffect"));
  EXPECT_FALSE(hero->child("dashEffect")->activeSelf()) << "while it is shown the hero does not act";
  ASSERT_TRUE(hero->child("fever"));
  EXPECT_FALSE(hero->child("fever")->activeSelf());
  for (const char* effect : {"Prefabs/range/onfire", "Prefabs/range/onice"}) EXPECT_TRUE(prefabs.instantiate(effect));
}

}  // namespace
}  // namespace quelbrine
