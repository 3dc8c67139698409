// Every enemy and boss that a mode can make has a template whose skeletons load from the baked atlases, play the
// animations the fighters ask for, name real projectile kinds in their shots, and stand on a collider that a
// falling shot still meets.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "engine/skeleton/skeleton_library.h"
#include "support/memory_texture.h"

namespace quelbrine {
namespace {

// The kinds an enemy's shot may name, with the flights the fighters give them.
const std::set<std::string> kEnemyShots = {"waterball1", "poison1", "laser1", "arrow1", "arrow2", "arrow3", "spear1"};

// A ballistic shot ends once it falls 40 stage units above the ground line; a figure stands scaled by 1.0 to 1.5.
constexpr double kShotEndHeight = 40;
constexpr double kSmallestScale = 1.0;
constexpr double kLargestScale = 1.5;

std::vector<int> enemyKeys() {
  std::vector<int> keys;
  for (int key = 0; key <= 39; ++key) keys.push_back(key);
  for (int key = 100; key <= 122; ++key) keys.push_back(key);
  return keys;
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

bool isWholeNumber(const std::string& text) {
  std::size_t used = 0;
  try {
    (void)std::stoi(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size();
}

class EnemyFigures : public testing::Test {
 protected:
  support::MemoryTextureMaker maker_;
  engine::render::Atlases atlases_{engine::render::Atlases::besideBinary(), maker_};
  engine::skeleton::SkeletonLibrary library_{engine::resources::root(), atlases_};
};

TEST_F(EnemyFigures, EveryKeyHasATemplateWithBodyAndEffect) {
  for (int key : enemyKeys()) {
    const std::string name = "enemy" + std::to_string(key);
    SCOPED_TRACE(name);
    pugi::xml_document document;
    const auto text = engine::resources::readText("Prefabs/enemy/" + name, ".xml");
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(document.load_string(text->c_str()));
    const pugi::xml_node root = document.first_child();
    EXPECT_STREQ(root.name(), "Panel");
    EXPECT_EQ(root.attribute("name").as_string(), name);
    EXPECT_EQ(std::string(root.attribute("component").as_string()), "CircleCollider");

    const auto body = library_.load(root.find_child_by_attribute("name", "skeleton").attribute("data").as_string());
    const auto effect = library_.load(root.find_child_by_attribute("name", "effect").attribute("data").as_string());
    std::vector<std::string> wanted = {"idle", "walk", "attack1", "attacked", "death"};
    if (key >= 100) wanted.push_back("spawn");
    for (const auto& animation : wanted) EXPECT_NE(body->findAnimation(animation), nullptr) << animation;
    // The effect plays beside every attack but a shot; it may have nothing to show, but never a stray name.
    for (const auto& animation : effect->animations) EXPECT_TRUE(animation.name.starts_with("attack"));
  }
}

TEST_F(EnemyFigures, AttacksStrikeOrShootRealKindsAndAllKindsOccur) {
  std::set<std::string> shot;
  for (int key : enemyKeys()) {
    SCOPED_TRACE(key);
    const auto body = library_.load("Skeletons/enemy/enemy" + std::to_string(key));
    int attacks = 0;
    for (const auto& animation : body->animations) {
      if (!animation.name.starts_with("attack") || animation.name == "attacked") continue;
      ++attacks;
      int strikes = 0;
      for (const auto& event : animation.events) {
        if (event.name == "attack_end") ++strikes;
        if (event.name.find("range") == std::string::npos) continue;
        ++strikes;
        const auto parts = split(event.name, '_');
        ASSERT_EQ(parts.size(), 4u) << event.name;
        EXPECT_TRUE(kEnemyShots.contains(parts[1])) << event.name;
        EXPECT_TRUE(isWholeNumber(parts[2]) && isWholeNumber(parts[3])) << event.name;
        shot.insert(parts[1]);
      }
      // A charge needs no event; every other attack lands once.
      EXPECT_LE(strikes, 1) << animation.name;
    }
    EXPECT_GE(attacks, 1);
  }
  EXPECT_EQ(shot, kEnemyShots);
}

TEST_F(EnemyFigures, ABallisticShotAimedAtTheFeetStillMeetsTheCollider) {
  for (int key : enemyKeys()) {
    SCOPED_TRACE(key);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        engine::resources::readText("Prefabs/enemy/enemy" + std::to_string(key), ".xml").value_or("").c_str()));
    const pugi::xml_node root = document.first_child();
    const double radius = root.attribute("radius").as_double();
    const auto offset = split(root.attribute("offset").as_string(), ' ');
    ASSERT_EQ(offset.size(), 2u);
    const double centre = std::stod(offset[1]);
    // In skeleton units the shot's last height is 40 / s: the circle must hold that whole band over the feet.
    for (double scale : {kSmallestScale, kLargestScale}) {
      const double last = kShotEndHeight / scale;
      EXPECT_LT(centre - radius, last);
      EXPECT_GT(centre + radius, last + 20);
    }
  }
}

}  // namespace
}  // namespace quelbrine
