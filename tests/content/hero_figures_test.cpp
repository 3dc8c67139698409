// Every hero figure as the game builds it: its skeleton over the baked atlases can wear every gear grade in
// every slot the skin rule fills, plays every animation the hero asks for with the events it reads, and has its
// portrait and list picture; every gear key has its icon and a swing effect for each combo step.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "engine/skeleton/skeleton_library.h"
#include "support/memory_texture.h"

namespace quelbrine {
namespace {

using engine::skeleton::Animation;
using engine::skeleton::SkeletonData;

// Heroes are keyed from 1 to 32 without a gap; a figure missing in between fails each test that
// loads it.
constexpr int kHeroes = 32;
constexpr int kGrades = 6;
constexpr int kSubGrades = 3;
constexpr int kComboSteps = 3;

const std::vector<std::string> kBodySlots = {"left_shoulder", "right_shoulder", "left_arm", "right_arm",
                                             "left_foot",     "right_foot",     "left_leg", "right_leg"};
const std::vector<std::string> kAnimations = {"idle",    "walk",  "run",          "attack1",  "attack2", "attack3",
                                              "attack4", "skill", "attack_range", "attacked", "death"};
// The ranged heroes together must fire exactly this set: a projectile that none of them uses fails
// the test just as an unknown one does.
const std::set<std::string> kHeroShots = {"arrow5", "arrow6", "arrow7",     "arrow8",     "magic1",     "magic2",
                                          "magic3", "magic4", "healrange1", "healrange2", "healrange3", "healrange4"};

// "0_0" (nothing worn) and every "{grade}_{sub}".
std::vector<std::string> gearGrades() {
  // The list holds 1 + 6 * 3 = 19 names, from "0_0" and "1_1" up to "6_3".
  std::vector<std::string> grades = {"0_0"};
  for (int grade = 1; grade <= kGrades; ++grade)
    for (int sub = 1; sub <= kSubGrades; ++sub) grades.push_back(std::to_string(grade) + "_" + std::to_string(sub));
  return grades;
}

// The pattern must match the whole event name, and the first event that fits wins. What lands in
// found points into that event's own string, so the animation must stay alive for as long as the
// groups are read.
bool hasEvent(const Animation& animation, const std::regex& pattern, std::smatch* found = nullptr) {
  for (const auto& event : animation.events) {
    std::smatch match;
    if (std::regex_match(event.name, match, pattern)) {
      if (found) *found = match;
      return true;
    }
  }
  return false;
}

class HeroFigures : public ::testing::Test {
 protected:
  // The suite builds one set of atlases and one library for all its tests. Each object is given a
  // reference to the one made before it, which fixes the order here and the reverse order in the
  // teardown.
  static void SetUpTestSuite() {
    maker_ = std::make_unique<support::MemoryTextureMaker>();
    atlases_ = std::make_unique<engine::render::Atlases>(engine::render::Atlases::besideBinary(), *maker_);
    library_ = std::make_unique<engine::skeleton::SkeletonLibrary>(engine::resources::root(), *atlases_);
  }
  static void TearDownTestSuite() {
    library_.reset();
    atlases_.reset();
    maker_.reset();
  }

  static std::shared_ptr<const SkeletonData> hero(int key) {
    return library_->load("Skeletons/char/char" + std::to_string(key));
  }
  // A hero counts as ranged when the atlas holds a range_weapon picture for it; no table is asked.
  static bool ranged(int key) { return atlases_->findSprite("char" + std::to_string(key) + "/range_weapon"); }
  // An unknown slot gives a negative index, which is ruled out before it can reach
  // resolveAttachment.
  static bool wears(const SkeletonData& figure, const std::string& slot, const std::string& attachment) {
    const int index = figure.findSlot(slot);
    return index >= 0 && figure.resolveAttachment(index, attachment).has_value();
  }

  static inline std::unique_ptr<support::MemoryTextureMaker> maker_;
  static inline std::unique_ptr<engine::render::Atlases> atlases_;
  static inline std::unique_ptr<engine::skeleton::SkeletonLibrary> library_;
};

// Each hero is asked for 19 * (1 + 3 + 8) = 228 pieces of gear and 4 faces. The checks are
// EXPECTs, so one run lists every piece that is absent.
TEST_F(HeroFigures, EveryHeroWearsEveryGradeInEverySlotOfTheSkinRule) {
  for (int key = 1; key <= kHeroes; ++key) {
    SCOPED_TRACE("hero " + std::to_string(key));
    const auto figure = hero(key);
    for (const auto& grade : gearGrades()) {
      // A ranged hero has one weapon picture whatever the grade, while a melee hero needs one for
      // each, such as "weapon_2_3".
      const std::string weapon = ranged(key) ? "range_weapon" : "weapon_" + grade;
      EXPECT_TRUE(wears(*figure, "weapon", weapon)) << weapon;
      for (const char* slot : {"helmet", "armor", "shield"})
        EXPECT_TRUE(wears(*figure, slot, std::string(slot) + "_" + grade)) << slot << " " << grade;
      // Body slots put "_armor_" between slot and grade: "left_arm_armor_2_3".
      for (const auto& slot : kBodySlots)
        EXPECT_TRUE(wears(*figure, slot, slot + "_armor_" + grade)) << slot << " " << grade;
    }
    for (const char* face : {"face", "face_blink", "face_hurt", "face_dead"})
      EXPECT_TRUE(wears(*figure, "face", face)) << face;
  }
}

TEST_F(HeroFigures, EveryHeroPlaysItsAnimationsWithTheEventsThatTheHeroReads) {
  // "range_arrow5_10_-3.5" gives the groups "arrow5", "10" and "-3.5". The kind must end in
  // digits, so "range_arrow_10_5" does not match.
  const std::regex range(R"(range_([a-z]+[0-9]+)_(-?[0-9.]+)_(-?[0-9.]+))");
  // Text may stand before skill_end, but two numbers must follow it and close the name.
  const std::regex skill(R"(.*skill_end_(-?[0-9.]+)_(-?[0-9.]+))");
  std::set<std::string> shots;
  for (int key = 1; key <= kHeroes; ++key) {
    SCOPED_TRACE("hero " + std::to_string(key));
    const auto figure = hero(key);
    for (const auto& name : kAnimations) EXPECT_NE(figure->findAnimation(name), nullptr) << name;
    for (const char* attack : {"attack1", "attack2", "attack3", "attack4"}) {
      // An absent animation has already failed the loop above; the guard only keeps it from being
      // dereferenced.
      if (const Animation* animation = figure->findAnimation(attack)) {
        EXPECT_TRUE(hasEvent(*animation, std::regex("attack_end"))) << attack;
      }
    }
    if (const Animation* animation = figure->findAnimation("skill")) {
      EXPECT_TRUE(hasEvent(*animation, skill));
    }
    const Animation* shot = figure->findAnimation("attack_range");
    std::smatch match;
    // Every hero needs a range event, the melee ones too. Without a match there is no group to
    // read, so the loop goes on to the next hero.
    if (!shot || !hasEvent(*shot, range, &match)) {
      ADD_FAILURE() << "attack_range fires no range event";
      continue;
    }
    // Only a ranged hero's shot is held against the list and gathered for the comparison after the
    // loop.
    if (ranged(key)) {
      EXPECT_TRUE(kHeroShots.contains(match[1])) << match[1];
      shots.insert(match[1]);
    }
  }
  EXPECT_EQ(shots, kHeroShots);  // the mages, healers and archers use every hero projectile between them
  EXPECT_FALSE(ranged(1));       // hero "1" fights in melee
}

TEST_F(HeroFigures, EveryHeroHasItsPortraitAndListPicture) {
  for (int key = 1; key <= kHeroes; ++key) {
    EXPECT_NE(atlases_->findSprite("profile" + std::to_string(key) + "_icon"), nullptr) << key;
    EXPECT_NE(atlases_->findSprite("hero" + std::to_string(key)), nullptr) << key;
  }
}

TEST_F(HeroFigures, EveryGearKeyHasAnIconAndEveryWeaponASwingForEachStep) {
  const auto swing = library_->load("Skeletons/effects/swing");
  const int arc = swing->findSlot("arc");
  // The index is used for every swing below, so the test ends here if the slot is absent.
  ASSERT_GE(arc, 0);
  for (const auto& grade : gearGrades()) {
    // "0_0" means that nothing is worn, so it needs no icon, yet bare hands still swing: the loop
    // over the steps runs for it too, which makes 19 * 3 = 57 animations.
    if (grade != "0_0") {
      for (const char* type : {"weapon", "shield", "helmet", "armor"})
        EXPECT_NE(atlases_->findSprite(std::string(type) + "_" + grade), nullptr) << type << " " << grade;
    }
    for (int step = 1; step <= kComboSteps; ++step) {
      const std::string name = "weapon_" + grade + "_" + std::to_string(step);
      const Animation* animation = swing->findAnimation(name);
      ASSERT_NE(animation, nullptr) << name;
      // A key with an empty name shows no picture and is not counted. An animation made only of
      // such keys would exist and still draw nothing, so at least one named key is required.
      int shown = 0;
      for (const auto& curve : animation->attachments)
        for (const auto& key : curve.keys) {
          if (key.name.empty()) continue;
          EXPECT_TRUE(swing->resolveAttachment(arc, key.name).has_value()) << key.name;
          ++shown;
        }
      EXPECT_GT(shown, 0) << name << " shows no swing";
    }
  }
}

}  // namespace
}  // namespace quelbrine
