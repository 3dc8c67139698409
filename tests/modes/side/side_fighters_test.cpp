// The raid's and the duel's fighters in their real scenes.
#include <gtest/gtest.h>

#include <string>

#include "driver/object_path.h"
#include "engine/scene/object.h"
#include "screens/meta/hub_driver.h"

namespace quelbrine::testing {
namespace {

class SideFighters : public HubDriver {
 protected:
  // Yields null when nothing lies at the path, which is how the test below proves a marker absent.
  engine::Object* at(const std::string& path) { return driver::findPath(driver->game().world(), path); }
};

TEST_F(SideFighters, TheDuelsFightersWearNoMarker) {
  open();
  run("enter Dueller\nwait 2\ntap pvp\nuntil scene PvP\nwait 1\n");
  // The fighter has to be there first: without it, the search for its marker would come back null
  // and pass for the wrong reason.
  ASSERT_NE(at("Charlayer/char1"), nullptr);
  EXPECT_EQ(at("Charlayer/char1/meArrow"), nullptr);
  EXPECT_EQ(at("OtherCharlayer/char1/meArrow"), nullptr);
}

}  // namespace
}  // namespace quelbrine::testing
