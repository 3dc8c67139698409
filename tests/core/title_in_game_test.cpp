// The title in the real game, in English: its popups are the kit's, closed by the Back key like every other, and
// every text they show, the kit's button texts included, is translated.
#include <gtest/gtest.h>

#include <sstream>

#include "core/game_manager.h"
#include "driver/driver.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine::testing {
namespace {

// Plays the whole game through driver scripts and reads the screen back from the text that the
// driver prints.
class TitleInGame : public ::testing::Test {
 protected:
  std::string run(const std::string& script) {
    // Emptied first, so the result holds the output of this script alone.
    out.str({});
    for (const driver::Command& command : driver::parseScript(script)) game.execute(command);
    return out.str();
  }
  // Asks for the object's text and takes the driver's CommandFailure as a no, so the path has to
  // name an object with a text.
  bool shown(const std::string& path) {
    try {
      run("text " + path);
      return true;
    } catch (const driver::CommandFailure&) {
      return false;
    }
  }

  // Declared before the driver, which writes to it: members are built in this order and destroyed
  // in reverse, so the stream outlives its user.
  std::ostringstream out;
  driver::Driver game{driver::DriverOptions{.language = platform::Language::English}, out};
};

TEST_F(TitleInGame, BackClosesTheQuitDialogThatItOpenedAndTheDialogSpeaksEnglish) {
  run("start\nwait 3\nkey back\nwait 0.5");
  EXPECT_EQ(run("text Dialog/YesBtn/text"), "Yes\n");
  EXPECT_EQ(run("text Dialog/NoBtn/text"), "No\n");
  EXPECT_EQ(run("tree Dialog").find("ribbon"), std::string::npos) << "no empty ribbon over a dialog without title";
  // A second Back must close the dialog and neither open another nor quit the game.
  run("key back\nwait 0.5");
  EXPECT_FALSE(shown("Dialog/text")) << "closed, not asked twice";
  EXPECT_FALSE(game.game().hasQuit());
}

TEST_F(TitleInGame, TheConsentAndTheNicknameAreKitPopupsThatCloseAndOpenAgain) {
  run("start\nwait 3\ntap start\nwait 0.5");
  EXPECT_EQ(run("text privacyPopUp/top_txt"), "Privacy Consent\n");
  EXPECT_EQ(run("text privacyPopUp/agree/text"), "Agree\n");
  run("tap privacyPopUp/CloseBtn\nwait 0.5");
  EXPECT_FALSE(shown("privacyPopUp/text"));
  run("tap start\nwait 0.5\nkey back\nwait 0.5");
  EXPECT_FALSE(shown("privacyPopUp/text")) << "the Back key closes it";
  // The consent was closed twice without an answer and came back each time; only agreeing leads on
  // to the name.
  run("tap start\nwait 0.5\ntap privacyPopUp/agree\nwait 0.5");
  EXPECT_EQ(run("text InputDialog/top_txt"), "Your Name\n");
  EXPECT_EQ(run("text InputDialog/confirm/text"), "OK\n");
  run("key back\nwait 0.5");
  EXPECT_FALSE(shown("InputDialog/tip"));
  run("tap start\nwait 0.5");
  EXPECT_TRUE(shown("InputDialog/tip")) << "agreed once: start asks for the name again";
}

TEST_F(TitleInGame, AnAlertAskedForWhileTheLastOneIsClosingIsShown) {
  run("start\nwait 3");
  GameManager& core = *GameManager::Instance();
  core.AlertDialog("first");
  run("wait 0.5");
  // The popup hangs below the main camera's object, and the pointer is needed to press its button
  // without the time that a scripted tap could take.
  engine::Object* first = engine::view::Camera::main(game.game().world())->object().child("AlertDialog");
  ASSERT_NE(first, nullptr);
  // Starts the closing only. No time passes before the next request, so the second alert is asked
  // for while the first still exists, and the 0.5 s afterwards outlasts that closing.
  first->get<ui_kit::UIPopup>()->onYesClicked(nullptr);
  core.AlertDialog("second");  // within the closed alert's last 0.4 s
  run("wait 0.5");
  EXPECT_EQ(run("text AlertDialog/text"), "second\n");
}

}  // namespace
}  // namespace quelbrine::testing
