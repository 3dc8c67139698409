// The purse of the hero, gear, treasure and summon screens on a window wider than 16:9: clear of the frame's close
// button, and the only gold and rubies in view while the screen is open.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "driver/object_path.h"
#include "engine/widgets/widget.h"
#include "screen_drive.h"

namespace quelbrine {
namespace {

// Drives the hub by taps on a window 1680 wide, opens four screens in turn and compares the boxes
// of their widgets in world space. The options set the width, run() moves the game between states,
// and at() and boxOf() read the object tree once a script has finished. A pass closes its screen
// and checks that the hub's counters are back before the next one opens.
class WidePurse : public testing::ScreenDrive {
 protected:
  driver::DriverOptions options() const override {
    driver::DriverOptions wide = ScreenDrive::options();
    wide.width = 1680;
    return wide;
  }
  engine::Object& at(const std::string& path) {
    engine::Object* found = driver::findPath(driver->game().world(), path);
    // A wrong path ends the test with the path in the message, where dereferencing null would
    // crash the run.
    if (!found) throw std::runtime_error("nothing at " + path);
    return *found;
  }
  static engine::Rect boxOf(const engine::Object& object) {
    return object.worldTransform() * object.get<engine::widgets::Widget>()->localRect();
  }
  static bool overlap(const engine::Rect& a, const engine::Rect& b) { return !a.intersected(b).empty(); }
};

TEST_F(WidePurse, KeepsClearOfTheCloseButtonAndStandsInForTheHubsCounters) {
  struct Opened {
    const char* button;
    const char* screen;
  };
  run("enter Marlow\nwait 3\n");
  // Looked up once and reused in all four passes, so the hub's counters must outlive the opening
  // and closing of the screens.
  engine::Object& hubCounters = at("Game/camera/HudT/topRight");
  for (const Opened opened : {Opened{"character", "characterPopup"}, Opened{"gear", "gearPopup"},
                              Opened{"treasure", "TreasurePopup"}, Opened{"draw", "drawPopup"}}) {
    SCOPED_TRACE(opened.screen);
    run(std::string("tap ") + opened.button + "\nwait 1\n");
    engine::Object& screen = at(std::string("Game/camera/HudT/") + opened.screen);
    const engine::Rect close = boxOf(*screen.find("Child/CloseBtn"));
    for (const char* pill : {"goldPill", "rubyPill"}) {
      EXPECT_FALSE(overlap(close, boxOf(*screen.findDeep(pill)))) << pill;
      EXPECT_FALSE(hubCounters.child(pill)->activeSelf()) << "the hub's own " << pill << " hides under the purse";
    }
    run("key back\nwait 1\n");
    for (const char* pill : {"goldPill", "rubyPill"})
      EXPECT_TRUE(hubCounters.child(pill)->activeSelf()) << pill << " is back once the screen closed";
  }
}

}  // namespace
}  // namespace quelbrine
