/*
 * Spoils the running showcase in one way at a time and expects the driver's check command to fail
 * with a message naming the object at fault. Each table entry pairs a change to the world with
 * part of that message, and the loop applies it to a freshly opened game. The second test holds
 * the opposite case, a cover that check must accept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driver_fixture.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"

namespace {

// The path must lead to an object that holds a label, as neither lookup is tested before it is
// dereferenced.
engine::widgets::Label& labelAt(engine::World& world, const char* path) {
  return *world.find(path)->get<engine::widgets::Label>();
}

// Gives the showcase's label at `path` this text, laid out by `overflow`.
std::function<void(engine::World&)> retext(const char* path, engine::text::Overflow overflow, std::string text) {
  // The text is copied into the closure but the path only as a pointer, so pass a string literal.
  return [=](engine::World& world) {
    auto& label = labelAt(world, path);
    label.style().overflow = overflow;
    label.setText(text);
  };
}

struct Fault {
  const char* what;
  std::function<void(engine::World&)> spoil;
  const char* reported;
};

// The showcase as it stands passes; each fault put into it is found and named.
TEST_F(DriverTest, CheckFindsWhatIsWrongOnScreen) {
  run("start\nuntil scene Showcase\n");
  // Without a clean pass first, a failure below could come from the showcase itself.
  ASSERT_NO_THROW(run("check\n"));
  const Fault faults[] = {
      {"text that a clamped box cuts off", retext("ui/percent", engine::text::Overflow::Clamp, "one hundred per cent"),
       "ui/percent does not fit its text \"one hundred per cent\""},
      {"text too long even at the smallest shrunk size",
       [](engine::World& world) { labelAt(world, "ui/ribbon/title").setText(std::string(400, 'W')); },
       "ui/ribbon/title does not fit its text"},
      {"text that shrinks below a readable size to fit",
       retext("ui/percent", engine::text::Overflow::Shrink, "forty per cent"), "ui/percent shrinks its text to "},
      {"a text drawn over another",
       [](engine::World& world) { world.find("ui/greeting")->setPosition(world.find("ui/percent")->position()); },
       "ui/greeting overlaps the text of ui/percent"},
      {"Korean in an English game", [](engine::World& world) { labelAt(world, "ui/percent").setText("사십"); },
       "ui/percent shows Korean: \"사십\""},
      {"a character that no face holds",
       [](engine::World& world) { labelAt(world, "ui/percent").setText("\xF0\x93\x80\x80"); },
       "ui/percent lacks the glyph U+13000"},
      {"a control under a small hit area drawn above it",
       [](engine::World& world) {
         engine::Object& cover = world.find("ui")->addChild("cover");
         cover.add<engine::widgets::Panel>().depth = 10;
         // The button is pressed at (640, 185) in the 1280 by 720 window, which is 175 above its
         // centre, so this small box sits right on the press point.
         cover.setPosition({0, 175});
         cover.add<engine::physics::BoxCollider>().size = {50, 50};
       },
       "ui/buttons/button is covered by ui/cover"},
      {"a control outside the window",
       [](engine::World& world) {
         world.find("ui/buttons/neutral")->setPosition({900, 0});
       },
       "ui/buttons/neutral lies outside the window"},
  };
  for (const Fault& fault : faults) {
    // Starts over, so that faults don't add up and start isn't refused as already done.
    open();
    run("start\nuntil scene Showcase\n");
    fault.spoil(driver->game().world());
    // Only part of the message is compared, as some entries leave off its end, such as the shrunk
    // size.
    EXPECT_NE(failureOf("check\n").find(fault.reported), std::string::npos) << fault.what;
  }
}

// A backdrop over the whole window shields what lies under it on purpose.
TEST_F(DriverTest, CheckLeavesWhatABackdropShields) {
  run("start\nuntil scene Showcase\n");
  engine::Object& cover = driver->game().world().find("ui")->addChild("cover");
  cover.add<engine::widgets::Panel>().depth = 10;
  // As large as the window, unlike the 50 by 50 cover above at the same depth, which is reported.
  cover.add<engine::physics::BoxCollider>().size = {1280, 720};
  EXPECT_NO_THROW(run("check\n"));
}

}  // namespace
