/*
 * Builds a small battle for the unit tests from hand-written figures, prefab templates and table
 * rows, and stands in for the scene that the fighters report to. The test's constructor fills the
 * templates and rows; makeHero and makeEnemy then put a fighter under the stub scene's root and
 * register it as the current one, and run advances hero and world step by step. A test steers the
 * fighters through the stub's public fields and reads its counters and lists afterwards. All of it
 * hangs on one world, which has to outlive the stub and the prefabs that refer to it.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "engine/widgets/label.h"
#include "units/combat/battlefield.h"
#include "units/enemies/enemy.h"
#include "units/heroes/player.h"

namespace quelbrine::testing {

// Small figures whose events fall where the fights need them.
// `SHOT` stands for the projectile kind of the ranged attack.
constexpr std::string_view kHeroSkeleton = R"(<Skeleton sprites="fig/">
  <Bone name="body"/>
  <Slot name="body" bone="body" attachment="body"/>
  <Animation name="idle" duration="1"/>
  <Animation name="walk" duration="0.5"/>
  <Animation name="run" duration="0.5"/>
  <Animation name="attack1" duration="0.6"><Event time="0.3" name="attack_end"/></Animation>
  <Animation name="attack2" duration="0.6"><Event time="0.3" name="attack_end"/></Animation>
  <Animation name="attack3" duration="0.6"><Event time="0.3" name="attack_end"/></Animation>
  <Animation name="attack4" duration="0.6"><Event time="0.3" name="attack_end"/></Animation>
  <Animation name="attack_range" duration="0.6"><Event time="0.3" name="range_SHOT_10_20"/></Animation>
  <Animation name="skill" duration="0.6"><Event time="0.3" name="skill_end"/></Animation>
  <Animation name="attacked" duration="0.3"/>
  <Animation name="death" duration="0.5"/>
</Skeleton>)";

// The enemy's blow falls 0.2 s into its attack, earlier than the hero's at 0.3 s. attack1 is the
// one attack this figure can play.
constexpr std::string_view kEnemySkeleton = R"(<Skeleton sprites="fig/">
  <Bone name="body"/>
  <Slot name="body" bone="body" attachment="body"/>
  <Animation name="idle" duration="1"/>
  <Animation name="walk" duration="0.5"/>
  <Animation name="attack1" duration="0.5"><Event time="0.2" name="attack_end"/></Animation>
  <Animation name="attacked" duration="0.3"/>
  <Animation name="death" duration="0.5"/>
</Skeleton>)";

// The scene as a fighter sees it, keeping what the fighters tell it.
class TestField final : public Battlefield {
 public:
  engine::World& world;
  engine::Prefabs& prefabs;
  // Filled in by the constructor but owned by the world's scene, so they are good only while that
  // scene stands.
  engine::Object *root = nullptr, *arrows = nullptr, *numbers = nullptr;
  float speed = 1.2f, buff = 1;
  // A fighter may be destroyed in the middle of a test; its handle then reads as empty where a
  // plain pointer would dangle.
  engine::Handle<Enemy> enemy;
  engine::Handle<Player> player;
  UserData user;
  TreasureList owned;
  Table<TreasureExcel> rows;
  int kills = 0, fallen = 0, lost = 0, flashes = 0, itemPopups = 0;
  // These lists only grow, so a test that looks at one action alone clears the list just before
  // it.
  std::vector<std::string> credited, sounds;
  std::vector<std::int64_t> gold;

  TestField(engine::World& w, engine::Prefabs& p) : world(w), prefabs(p) {
    root = &world.scene().createRoot("GameChild");
    arrows = &root->addChild("ArrowLayer");
    numbers = &root->addChild("DamageLayer");
    for (int i = 0; i < 8; ++i) {
      engine::Object& label = numbers->addChild("damageNum");
      label.add<engine::widgets::Label>();
      // Hidden from the start, so that shownNumbers is empty until something activates a label.
      label.setActive(false);
    }
  }

  float playSpeed() const override { return speed; }
  float attackBuff() const override { return buff; }
  Foe* currentEnemy() override { return enemy.get(); }
  Combatant* hero() override { return player.get(); }
  // True before a hero is registered, after it is destroyed and once it is dead. The handle is
  // tested first, since an empty one has no `dead` to read.
  bool heroDown() override { return !player || player->dead; }
  bool gameOverShown() override { return false; }
  engine::Object& gameChild() override { return *root; }
  engine::Object& arrowLayer() override { return *arrows; }
  engine::Object& damageLayer() override { return *numbers; }
  void vibrateScene(double) override {}
  void flashRed() override { ++flashes; }
  void heroFallen() override { ++fallen; }
  void gameOver() override { ++lost; }
  const UserData& progress() override { return user; }
  const TreasureList& treasures() override { return owned; }
  const Table<TreasureExcel>& treasureRows() override { return rows; }
  void countKill() override { ++kills; }
  void showItemPopup() override { ++itemPopups; }
  void dropGold(std::int64_t amount, engine::Object&) override { gold.push_back(amount); }
  void creditKill(const std::string& charidx) override { credited.push_back(charidx); }
  std::unique_ptr<engine::Object> instantiate(std::string_view path) override { return prefabs.instantiate(path); }
  void playSound(std::string_view clip, double) override { sounds.emplace_back(clip); }
  // A dodge is the one word that changes; other text comes back as it was given.
  std::string translate(std::string_view korean) override { return korean == "회피" ? "Dodge" : std::string(korean); }
  bool korean() override { return false; }

  // The texts of the numbers now shown.
  std::vector<std::string> shownNumbers() const {
    // The texts come in the order of the children, which need not be the order in which the
    // numbers appeared.
    std::vector<std::string> shown;
    for (engine::Object& label : numbers->children())
      if (label.activeSelf()) shown.push_back(label.get<engine::widgets::Label>()->text());
    return shown;
  }
};

class BattleTest : public engine::skeleton::testing::SkeletonTest {
 protected:
  BattleTest() {
    sprites_.add("fig/body", {{-20, 0}, {20, 100}});
    std::string hero(kHeroSkeleton);
    // Turns the event into "range_arrow5_10_20": the kind arrow5, started at the offset (10, 20).
    write("Skeletons/hero", hero.replace(hero.find("SHOT"), 4, "arrow5"));
    // A fresh copy is needed because replace changed the string in place: a second search would
    // not find `SHOT`, and replace would throw on the missing position.
    hero = std::string(kHeroSkeleton);
    write("Skeletons/hero9", hero.replace(hero.find("SHOT"), 4, "arrow9"));
    write("Skeletons/enemy", kEnemySkeleton);
    world.attach(std::make_unique<engine::skeleton::SkeletonLibrary>(root_, sprites_));
    templates["Prefabs/char/char1.xml"] = R"(<SkeletonAnimation data="Skeletons/hero" animation="idle"/>)";
    templates["Prefabs/char/char3.xml"] = R"(<SkeletonAnimation data="Skeletons/hero" animation="idle"/>)";
    // The figure of hero 9 fires arrow9, which projectileKind does not know, so this hero serves
    // for shots of an unknown kind.
    templates["Prefabs/char/char9.xml"] = R"(<SkeletonAnimation data="Skeletons/hero9" animation="idle"/>)";
    templates["Prefabs/range/arrow5.xml"] = R"(<Arrow component="CircleCollider" radius="8"/>)";
    templates["Prefabs/range/onfire.xml"] = R"(<Object/>)";
    templates["Prefabs/range/onice.xml"] = R"(<Object/>)";
    templates["Prefabs/enemyhp.xml"] = R"(<Object/>)";
    templates["Prefabs/effects/damageNum.xml"] = R"(<Label name="damageNum" active="false"/>)";

    tables.CharExcels["1"] = CharExcel{.index = "1",
                                       .job = 0,
                                       .hp = 1000,
                                       .atk = 10,
                                       .mspd = 5,
                                       .range = 100,
                                       .skillpwr = 100,
                                       .aspd = 100,
                                       .height = 60};
    tables.CharExcels["3"] = tables.CharExcels["1"];
    tables.CharExcels["3"].job = 2;
    tables.CharExcels["3"].range = 600;  // 480 once built
    // Copied after the two changes above, so 9 is ranged with a reach of 600 as well and differs
    // from 3 in its figure.
    tables.CharExcels["9"] = tables.CharExcels["3"];
  }

  // The key picks both the table row and the object's name, "char" + key. The row must exist in
  // CharExcels before the call, and changes a test makes to it belong before the call too.
  Player& makeHero(const std::string& key, double x = 0) {
    engine::Object& object = field.root->addChild("char" + key);
    object.add<engine::physics::CircleCollider>().radius = 40;
    Player& hero = object.add<Player>();
    hero.gameScene = &field;
    hero.mainChar = true;
    hero.StartPos.x = x;
    hero.setChar({tables, field.user, inventory, field.owned}, key, upgrades);
    hero.updateTimeBuf();
    // The latest hero becomes the current one. Earlier heroes stay in the scene, but run no longer
    // ticks them.
    field.player = hero;
    return hero;
  }

  Enemy& makeEnemy(double x, EnemyStats stats, std::int32_t bossType = kRegular) {
    engine::Object& object = field.root->addChild("enemy7");
    object.add<engine::physics::CircleCollider>().radius = 50;
    engine::Object& figure = object.addChild("skeleton");
    figure.add<engine::skeleton::SkeletonAnimation>().setDataPath("Skeletons/enemy");
    Enemy& enemy = object.add<Enemy>();
    enemy.gameScene = &field;
    enemy.stats = stats;
    enemy.bossType = bossType;
    // attack_types and ranges are read side by side, one entry for each attack: here a single
    // melee attack with a reach of 30 to the front and none to the back.
    enemy.attack_types = {"n"};
    enemy.ranges = {"30"};
    enemy.headendYpos = 120;
    // Comes last, when the scene, stats, attacks and figure it starts the enemy with are all in
    // place.
    enemy.summon(x);
    field.enemy = enemy;
    return enemy;
  }

  // The scene's own repeating hero tick, every 0.02 s, as frames of one step each.
  void run(double seconds, const std::function<void()>& eachStep = {}) {
    // Rounds to the nearest whole step: 0.3 s in steps of 0.02 s is 15 even if the division comes
    // out a hair below 15, where plain truncation would lose a step.
    const int steps = static_cast<int>(seconds / engine::kStepSeconds + 0.5);
    for (int i = 0; i < steps; ++i) {
      // The hero is looked up again at each step because the frame before may have destroyed it.
      // Its tick comes before the frame, so what it decides is played out in the same step.
      if (Player* hero = field.player.get(); hero && driveHero) hero->playerUpdate();
      world.frame(engine::kStepSeconds);
      if (eachStep) eachStep();
    }
  }
  double now() const { return world.clocks().engineTime(); }

  // Turn this off when the hero should only stand there, or when the test calls playerUpdate
  // itself.
  bool driveHero = true;
  std::map<std::string, std::string> templates;
  // The map is consulted when a file is asked for, so a test can add or replace a template after
  // construction, as long as it does so before the first use. An unknown path gives no text.
  engine::resources::TemplateLibrary library{[this](const std::string& file) -> std::optional<std::string> {
    const auto found = templates.find(file);
    return found == templates.end() ? std::nullopt : std::optional(found->second);
  }};
  // Declared before prefabs and field, which keep references to it: members are built in this
  // order and destroyed in reverse. The templates stand before the library for the same reason.
  engine::World world;
  engine::Prefabs prefabs{world, library};
  TestField field{world, prefabs};
  Tables tables;
  InvenList inventory;
  CharData upgrades;
};

}  // namespace quelbrine::testing
