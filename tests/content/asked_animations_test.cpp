// The animations, slots and events that the title, the intro, the houses and the towers ask for by name, in every
// skeleton that they can be given. (The heroes, enemies, projectiles and effects have tests of their own.)
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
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

// The loops below run from 1 up to and including these counts. Raising one demands the extra
// content at once, while an eleventh model or a tenth story animation would go unvisited until its
// count is raised.
constexpr int kModels = 10;
constexpr int kStoryAnimations = 9;
constexpr int kNarrations = 17;
constexpr int kStorySounds = 9;

// Matches the part anywhere in an event's name, and counts an event once even if its name holds
// the part twice.
int countOf(const Animation& animation, std::string_view part) {
  int count = 0;
  for (const auto& event : animation.events)
    if (event.name.find(part) != std::string::npos) ++count;
  return count;
}

// Tests get skeletons by a path without extension, or through modelOf when a template decides
// which skeleton is used.
class AskedAnimations : public testing::Test {
 protected:
  std::shared_ptr<const SkeletonData> load(const std::string& path) { return library_.load(path); }

  // The skeleton data that a model's template gives the house or tower.
  std::shared_ptr<const SkeletonData> modelOf(const std::string& kind, int model) {
    // Kind "house" and model 3 give "house3", read from Prefabs/house/house3.xml.
    const std::string name = kind + std::to_string(model);
    pugi::xml_document document;
    const auto text = engine::resources::readText("Prefabs/" + kind + "/" + name, ".xml");
    // A fatal ASSERT needs a function that returns void, so a failure here is recorded and null
    // returned; callers must check for null before they use the result.
    EXPECT_TRUE(text.has_value()) << name;
    if (!text || !document.load_string(text->c_str())) return nullptr;
    // pugixml's default parsing drops comments and the XML declaration, so the first child is the
    // template's root element.
    return load(document.first_child().attribute("data").as_string());
  }

  // Members are built in this order and destroyed in reverse: the atlases take the maker and the
  // library takes the atlases, so reordering them would pass on objects not yet constructed.
  support::MemoryTextureMaker maker_;
  engine::render::Atlases atlases_{engine::render::Atlases::besideBinary(), maker_};
  engine::skeleton::SkeletonLibrary library_{engine::resources::root(), atlases_};
};

TEST_F(AskedAnimations, TheLogoLoopsItsTitleAndWritesItInBothScripts) {
  const auto logo = load("Skeletons/title/logo");
  ASSERT_NE(logo->findAnimation("title"), nullptr);
  const int slot = logo->findSlot("title_name");
  ASSERT_GE(slot, 0);
  for (const char* script : {"korean", "english"}) {
    // Both an empty result and a held null sprite fail; the ASSERT comes first because the next
    // check dereferences the optional.
    const auto sprite = logo->resolveAttachment(slot, script);
    ASSERT_TRUE(sprite.has_value()) << script;
    EXPECT_NE(*sprite, nullptr) << script;
  }
}

// Each narration once, in order through the nine animations, and every sound at least once.
TEST_F(AskedAnimations, TheStoryTellsEveryNarrationOnceInOrderAndPlaysEverySound) {
  const auto story = load("Skeletons/intro/story");
  // A vector keeps order and repeats, which the narrations are judged by; a set suffices for
  // sounds, which may recur.
  std::vector<int> narrations;
  std::set<std::string> sounds;
  for (int n = 1; n <= kStoryAnimations; ++n) {
    const Animation* animation = story->findAnimation("intro" + std::to_string(n));
    ASSERT_NE(animation, nullptr) << n;
    EXPECT_GT(animation->duration, 1.6) << "intro" << n << " outlasts the start's wait";
    for (const auto& event : animation->events) {
      // Dropping the five characters of "text_" turns "text_12" into 12. A name without a leading
      // number there makes stoi throw, which fails the test.
      if (event.name.starts_with("text_")) narrations.push_back(std::stoi(event.name.substr(5)));
      if (event.name.starts_with("sound_")) sounds.insert(event.name);
      EXPECT_TRUE(event.name.starts_with("text_") || event.name.starts_with("sound_")) << event.name;
    }
  }
  std::vector<int> expected;
  for (int n = 1; n <= kNarrations; ++n) expected.push_back(n);
  // Comparing whole lists catches a narration that is missing, repeated, out of order or beyond
  // the last.
  EXPECT_EQ(narrations, expected);
  for (int n = 1; n <= kStorySounds; ++n) EXPECT_TRUE(sounds.contains("sound_" + std::to_string(n))) << n;
}

TEST_F(AskedAnimations, EveryHouseModelHasItsThreeVariantsAnimations) {
  for (int model = 1; model <= kModels; ++model) {
    SCOPED_TRACE(model);
    const auto house = modelOf("house", model);
    ASSERT_NE(house, nullptr);
    for (int variant = 1; variant <= 3; ++variant)
      for (const char* name : {"idle", "attacked", "death"}) {
        const std::string wanted = name + std::to_string(variant);
        EXPECT_NE(house->findAnimation(wanted), nullptr) << wanted;
      }
  }
}

// A tower of variant 1, 3 or 5 fires that many shots per attack; each shot names its kind and two offsets.
TEST_F(AskedAnimations, EveryTowerModelAttacksWithAsManyShotsAsItsVariantSays) {
  std::set<std::string> kinds;
  for (int model = 1; model <= kModels; ++model) {
    SCOPED_TRACE(model);
    const auto tower = modelOf("tower", model);
    ASSERT_NE(tower, nullptr);
    // The variant is both the animation's suffix and its shot count: "attack3" must hold three
    // range events.
    for (int variant : {1, 3, 5}) {
      for (const char* name : {"idle", "death"})
        EXPECT_NE(tower->findAnimation(name + std::to_string(variant)), nullptr) << name << variant;
      const Animation* attack = tower->findAnimation("attack" + std::to_string(variant));
      ASSERT_NE(attack, nullptr) << variant;
      EXPECT_EQ(countOf(*attack, "range"), variant);
      for (const auto& event : attack->events) {
        if (event.name.find("range") == std::string::npos) continue;
        std::vector<std::string> parts;
        // Splits at underscores: "range_arrow1_30_80" gives "range", "arrow1", "30" and "80". At
        // the last part find returns npos, substr clamps the oversized length to the end of the
        // name, and the loop stops.
        for (std::size_t from = 0, at = 0; at != std::string::npos; from = at + 1)
          parts.push_back(event.name.substr(from, (at = event.name.find('_', from)) - from));
        // Must be fatal, since parts[1] to parts[3] are read next; further parts are allowed.
        ASSERT_GE(parts.size(), 4u) << event.name;
        kinds.insert(parts[1]);
        EXPECT_NO_THROW((void)std::stod(parts[2])) << event.name;
        EXPECT_NO_THROW((void)std::stod(parts[3])) << event.name;
      }
    }
  }
  // Checked after the loops because the kinds are pooled over all models; a single model may use
  // fewer.
  EXPECT_GE(kinds.size(), 3u) << "the ten models between them use several kinds of shot";
}

}  // namespace
}  // namespace quelbrine
