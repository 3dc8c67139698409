// Five friends of one kind beside the player: every hero keeps a place and a name height of its own, on a wide and
// on a 4:3 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/object_path.h"
#include "engine/scene/object.h"
#include "screens/meta/hub_driver.h"
#include "units/heroes/raid_hero.h"

namespace quelbrine::testing {
namespace {

// The parameter is the screen's width and height. The friends are entered first, then a new driver
// of the given size plays the raider.
class RaidFormation : public HubDriver, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  engine::Object& heroes() { return *driver::findPath(driver->game().world(), "Charlayer"); }
};

TEST_P(RaidFormation, SixHeroesOfOneKindStandApartAndNoNameHidesAnother) {
  const std::vector<std::string> friends{"Ann", "Bob", "Cid", "Dee", "Eve"};
  // Each friend enters the game once before the raider names them as friends.
  for (const std::string& name : friends) {
    open(name);
    run("enter " + name + "\nwait 1\n");
  }
  // The old driver has to go first: a plain assignment would build the new one while the old one
  // still existed.
  driver.reset();
  driver = std::make_unique<driver::Driver>(driver::DriverOptions{.dataFolder = root / "raider",
                                                                  .backend = (root / "backend.sqlite").string(),
                                                                  .width = GetParam().first,
                                                                  .height = GetParam().second,
                                                                  .language = platform::Language::English},
                                            out);
  std::string script = "give BO 3\n";
  for (const std::string& name : friends) script += "give friend " + name + "\n";
  run(script + "enter Raider\nwait 2\ntap raid\nwait 1\ntap grid/1/bg\nuntil scene Boss\ntap autoToggleBtn\n");
  // Multiplying out avoids a division, and the + 1 lets an exact 4:3 count as narrow: 960 × 3 =
  // 2880 is below 720 × 4 + 1 = 2881, so the bound is 608. For 1280 it is 3840 against 2881, which
  // gives 708.
  const double bound = GetParam().first * 3 < GetParam().second * 4 + 1 ? 608 : 708;
  ASSERT_EQ(heroes().childCount(), 6U);
  for (const engine::Object& hero : heroes().children())
    EXPECT_GE(hero.position().x, -bound) << "every hero starts inside the lane";
  // The starting line was checked above; from here on the places taken up after six more seconds
  // count.
  run("wait 6\n");
  std::vector<engine::Vec2> feet;
  std::vector<double> names;
  // Where each stands on its row's ground line (a hero mid-hop is higher for a moment).
  for (const engine::Object& hero : heroes().children()) {
    const double ground = hero.get<BossPlayer>()->groundY;
    feet.push_back({hero.position().x, ground});
    // The name's position is relative to its hero, so the ground line is added to make heights
    // comparable between heroes.
    if (const engine::Object* name = hero.child("UserName")) names.push_back(ground + name->position().y);
  }
  for (std::size_t i = 0; i < feet.size(); ++i)
    for (std::size_t j = i + 1; j < feet.size(); ++j) {
      // A gap of more than 30 on one axis is enough, so two heroes may share a column or a row,
      // but not both.
      const bool apart = std::abs(feet[i].x - feet[j].x) > 30 || std::abs(feet[i].y - feet[j].y) > 30;
      EXPECT_TRUE(apart) << i << " and " << j << " stand on one spot";
    }
  // Six heroes but five names: the player's own hero carries none. The names are expected in the
  // order of the friends list, which the failure message below relies on.
  ASSERT_EQ(names.size(), 5U);
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      EXPECT_GT(std::abs(names[i] - names[j]), 20) << friends[i] << " and " << friends[j] << " share a line";
}

// The middle size is the 4:3 screen with the narrower bound; the other two use the wide one.
INSTANTIATE_TEST_SUITE_P(Screens, RaidFormation,
                         ::testing::Values(std::pair{1280, 720}, std::pair{960, 720}, std::pair{1680, 720}));

}  // namespace
}  // namespace quelbrine::testing
