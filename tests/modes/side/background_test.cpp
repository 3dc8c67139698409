// The raid and the duel sent to the background: the fight stands behind the pause dialog, its clocks with it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "driver/object_path.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "screens/meta/hub_driver.h"

namespace quelbrine::testing {
namespace {

// Drives the raid and the duel by script and reads what stands on the screen. Going to the
// background is sent as a real window event, so the game's own event handling is part of the test.
class SideBackground : public HubDriver {
 protected:
  // A player on its own device, on the backend every player of the test shares.
  void play(const std::string& device, const std::string& script) {
    open(device);
    run(script);
  }
  std::string more(const std::string& script) { return run(script); }
  std::string text(const std::string& path) {
    // The driver's answer ends with a line break, which is cut so that tests can compare the bare
    // text.
    std::string shown = run("text " + path + "\n");
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
  }
  engine::World& world() { return driver->game().world(); }
  bool shown(const std::string& path) { return driver::findPath(world(), path) != nullptr; }

  // What the platform reports as the player leaves the game: here a minimised window.
  void sendToBackground() {
    // The event is only queued here. The game meets it when it next runs, so each caller follows
    // with a wait before looking at the result.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    event.window.windowID = SDL_GetWindowID(driver->game().window().handle());
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // Counts the open dialogs directly under the camera, so a second one stacked on the first shows
  // as 2. Without a camera the count is 0.
  int pauseDialogs() {
    int asked = 0;
    engine::Object* camera = driver::findPath(world(), "camera");
    if (!camera) return 0;
    for (const engine::Object& child : camera->children())
      if (child.name() == "Dialog" && child.activeSelf()) ++asked;
    return asked;
  }
};

constexpr const char* kToTheRaid = "wait 2\ntap raid\nwait 1\ntap grid/1/bg\nuntil scene Boss\n";

TEST_F(SideBackground, TheRaidStandsBehindOnePauseDialogAndGoesOnWhenItIsAnswered) {
  play("raider", std::string("give BO 3\nenter Raider\n") + kToTheRaid + "wait 8\n");
  sendToBackground();
  more("wait 0.5\n");
  sendToBackground();  // back and away again before answering
  more("wait 1\n");
  EXPECT_EQ(pauseDialogs(), 1);
  EXPECT_EQ(text("Dialog/Child/text"), "End the raid?");
  const std::string timer = text("TimerHP/text"), boss = text("BossHealthBar/text");
  // Two digits before the slash are needed for the sum below, where stoi reads "22/30" as 22.
  ASSERT_EQ(timer.substr(2), "/30");
  // As long as the raid's whole clock, so a clock that still ran would have reached its end.
  more("wait 30\n");
  EXPECT_EQ(text("TimerHP/text"), timer) << "the raid's clock stands";
  EXPECT_EQ(text("BossHealthBar/text"), boss) << "and so does the fight";
  more("tap Dialog/Child/NoBtn\nwait 1.5\n");
  // The 1.5 seconds after the answer take the display down by 2: "22/30" becomes "20/30".
  EXPECT_EQ(text("TimerHP/text"), std::to_string(std::stoi(timer) - 2) + "/30") << "it goes on where it stood";
}

// The friend's data is never delivered, so the raid can only end its wait through the watchdog.
// Thirty seconds away must not count towards it, while nine seconds after the answer are enough.
TEST_F(SideBackground, TheFriendWatchdogWaitsWhileTheGameIsAway) {
  play("friend", "enter Friend\nwait 1\n");
  play("raider",
       "give BO 3\ngive friend Friend\nenter Raider\nwait 2\ntap raid\nwait 1\nnever ReadData 9\ntap grid/1/bg\n"
       "until scene Boss\n");
  sendToBackground();
  more("wait 30\n");
  EXPECT_FALSE(shown("AlertDialog")) << "no give-up while the game is away";
  more("tap Dialog/Child/NoBtn\nwait 9\n");
  EXPECT_TRUE(shown("AlertDialog")) << "the watchdog gives up once it has run its steps";
}

// The strong hero brings the raid to its result quickly. With that result on screen, leaving the
// game must not lay a question over it.
TEST_F(SideBackground, AShownResultOpensNoPauseDialog) {
  play("raider", std::string(R"(give charList {"1":{"atk":200,"hp":200,"def":150,"aspd":100}})") +
                     "\ngive BO 3\nenter Raider\n" + kToTheRaid + "wait 1\ntap autoToggleBtn\nuntil shown Game_Over\n");
  sendToBackground();
  more("wait 1\n");
  EXPECT_EQ(pauseDialogs(), 0);
}

// The board never answers, so the opponent has to come from the fallback. It stays away through 30
// seconds in the background and appears within 8 seconds of play.
TEST_F(SideBackground, TheDuelsOpponentSearchWaitsWhileTheGameIsAway) {
  play("dueller", "enter Dueller\nnever ReadBoardAroundPlayer\nwait 2\ntap pvp\nuntil scene PvP\nwait 1\n");
  sendToBackground();
  more("wait 30\n");
  EXPECT_EQ(text("OtherName"), "") << "the watchdog stands: no fallback yet";
  more("tap Dialog/Child/NoBtn\nwait 8\n");
  EXPECT_EQ(text("OtherName"), "AI Robot");
  sendToBackground();
  more("wait 1\n");
  EXPECT_EQ(pauseDialogs(), 1) << "mid-fight too";
}

}  // namespace
}  // namespace quelbrine::testing
