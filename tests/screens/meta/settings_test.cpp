// The settings screen in the running game: coupons of both kinds, the paid name change, language, sound,
// sign-in and the review.
#include <fstream>

#include "core/game_manager.h"
#include "hub_driver.h"
#include "platform/sign_in.h"
#include "ui_kit/toggle_btn.h"

namespace quelbrine::testing {
namespace {

// Plays the settings screen through scripted taps and typing, then compares what the screen shows
// with what the account and the device have stored. SetUp writes the coupons before the first
// open(), which starts the game on a phone. The tests then enter a player, open the settings and
// work through their dialogs. A second open() in a test starts the game again, so what is read
// after it must have outlived the earlier run.
class Settings : public HubDriver {
 protected:
  void SetUp() override {
    HubDriver::SetUp();
    // The service's own coupons: one in the title data for 100 rubies, four single-use codes of the 99 pack.
    std::ofstream(root / "backend.json") << R"({"titleData": {"version": {"android": 1.6}, "coupons": {"WELCOME": 100}},
      "coupons": {"SEA-1": "quelbrine_ruby99", "SEA-2": "quelbrine_ruby99", "SEA-3": "quelbrine_ruby99",
                  "SEA-4": "quelbrine_ruby99"}})";
  }
  // Works from the open settings popup, as its first tap is on the coupon button there. The
  // closing wait gives the backend's answer time to arrive before the caller reads rubies or the
  // toast.
  void redeem(const std::string& code) {
    run("tap settngsPopup/coupon\ntap cuponDialog/input\ntype " + code + "\ntap cuponDialog/confirm\nwait 1\n");
  }
  std::string toastText() { return run("text toast/text"); }
};

TEST_F(Settings, TitleCouponsPayOncePerAccountAndRedeemedOnesUpToTheirLimit) {
  open();
  run("enter Marlow\ntap settings\n");
  redeem("WELCOME");
  // The 300 rubies of a new account plus the coupon's 100.
  EXPECT_EQ(stored("RB"), "400");
  redeem("WELCOME");
  EXPECT_EQ(toastText(), "This coupon has already been used.\n");
  run("tap cuponDialog/CloseBtn\n");
  // Three different codes of one product: each is fresh, so each pays, and 400 + 3 × 100 = 700.
  for (const char* code : {"SEA-1", "SEA-2", "SEA-3"}) redeem(code);
  EXPECT_EQ(stored("RB"), "700") << "three packs of 100";
  // This code was never used before, so the refusal comes from the count kept for its product, not
  // from the code itself.
  redeem("SEA-4");
  EXPECT_EQ(toastText(), "This coupon was used 3 times or more: limit reached.\n");
  EXPECT_EQ(stored("RB"), "700");
  redeem("NOPE");
  EXPECT_EQ(toastText(), "Invalid coupon.\n");
  // The closing bracket right after WELCOME matters: the title coupon is listed once, and the
  // codes of the pack are not in this list.
  EXPECT_NE(stored("lobbyData").find(R"("usedcouponlist":["WELCOME"])"), std::string::npos);
}

TEST_F(Settings, ANameChangeIsChargedOnlyOnceTheBackendTakesIt) {
  // Another player takes the name Juniper first, so that the backend has a reason to refuse it
  // further down.
  open("juniper");
  run("enter Juniper\n");
  open();
  run("enter Marlow\ntap settings\ntap settngsPopup/nameBtn\ntap InputDialog/input\ntype Ab\ntap "
      "InputDialog/confirm\n");
  EXPECT_EQ(run("text Dialog/text"), "Not enough rubies. Buy some?\n") << "300 rubies, the name costs 500";
  open();
  // With 1000 rubies the price is no longer the obstacle, so the refusal that follows can only be
  // about the name.
  run("give RB 1000\nstart\nwait 3\ntap start\nwait 3\ntap settings\ntap settngsPopup/nameBtn\n");
  run("tap InputDialog/input\ntype Juniper\ntap InputDialog/confirm\nwait 1\n");
  EXPECT_EQ(toastText(), "That name is already taken. Please enter another name!\n");
  // The refused name cost nothing: the 500 rubies go only after the backend has accepted the
  // change.
  EXPECT_EQ(stored("RB"), "1000");
  run("tap InputDialog/CloseBtn\ntap settngsPopup/nameBtn\ntap InputDialog/input\ntype Ab\ntap "
      "InputDialog/confirm\nwait 1\n");
  EXPECT_EQ(stored("RB"), "500");
  EXPECT_EQ(run("text playerName"), "Ab\n") << "stored as \"Ab.\", shown without the dot";
  EXPECT_EQ(run("text settngsPopup/info/name"), "Name : Ab\n");
}

// The rubies' question opens at the rename box's own depth: it lies on top, takes the presses over the box and goes
// first with Back.
TEST_F(Settings, ADialogOverTheRenameBoxIsTheTopmostForTapsAndBack) {
  open();
  // No rubies at all, so confirming a name is bound to bring up the question over the rename box.
  run("give RB 0\nenter Marlow\ntap settings\ntap settngsPopup/nameBtn\ntap InputDialog/input\ntype Ab\n"
      "tap InputDialog/confirm\n");
  ASSERT_EQ(run("text Dialog/text"), "Not enough rubies. Buy some?\n");
  EXPECT_THROW(run("tap InputDialog/input\n"), driver::CommandFailure) << "the dialog covers the name field";
  run("key back\nwait 1\n");
  EXPECT_EQ(driver::findPath(driver->game().world(), "Dialog"), nullptr) << "Back closes the dialog on top";
  EXPECT_NE(driver::findPath(driver->game().world(), "InputDialog"), nullptr) << "the rename box stays";
  // The tap that failed under the dialog now goes through, and this second Back takes the rename
  // box alone.
  run("tap InputDialog/input\nkey back\nwait 1\n");
  EXPECT_EQ(driver::findPath(driver->game().world(), "InputDialog"), nullptr) << "then the rename box goes";
  EXPECT_NE(driver::findPath(driver->game().world(), "settngsPopup"), nullptr) << "and the settings stay";
}

TEST_F(Settings, LanguageSoundAndSignInAreTheDevicesChoices) {
  open();
  run("enter Marlow\ntap settings\ntap settngsPopup/Music\n");
  GameManager* core = GameManager::Instance();
  ASSERT_NE(core, nullptr);
  // The default asked for is 1, so a 0 proves that the choice was written and not merely absent.
  EXPECT_EQ(core->sealedPreferences().getInt("music", 1), 0);
  EXPECT_TRUE(core->BgAudio->mute());

  // The state is read before the press, so the test holds whether the phone starts signed in or
  // not.
  const bool signedIn = core->signIn()->signedIn();
  run("tap settngsPopup/signInBtn\n");
  EXPECT_NE(core->signIn()->signedIn(), signedIn);
  EXPECT_EQ(core->sealedPreferences().getInt("useplaygame"), signedIn ? 0 : 1);

  run("tap settngsPopup/languageBtn\ntap languagePopup/Japanese\nwait 2\n");
  EXPECT_EQ(run("text quest/caption"), "クエスト\n") << "the hub is built again in Japanese";
  EXPECT_EQ(core->sealedPreferences().getInt("Launguage"), 22);
}

TEST_F(Settings, TheReviewAsksForStarsAndThanksForFewerThanFive) {
  open();
  run("enter Marlow\ntap settings\ntap settngsPopup/reviewBtn\ntap starDialog/confirm\n");
  EXPECT_EQ(run("text AlertDialog/text"), "Please choose the stars.\n");
  // Stars count from 0, so star3 is the fourth: stars 0 to 3 light up, star 4 stays dark, and four
  // stars earn the thanks.
  run("tap AlertDialog/CloseBtn\ntap starDialog/star3/check\n");
  for (int star = 0; star < 5; ++star)
    EXPECT_EQ(at<ui_kit::ToggleBtn>("starDialog/star" + std::to_string(star) + "/check")->toggleIdx, star <= 3 ? 1 : 0)
        << "the pressed star and those before it are lit";
  run("tap starDialog/confirm\n");
  EXPECT_EQ(run("text AlertDialog/text"), "Thanks for rating! We will make the game more fun with each update.\n");
  EXPECT_EQ(driver::findPath(driver->game().world(), "starDialog"), nullptr) << "the review closes";
}

TEST_F(Settings, AnAccountResetDeletesTheAccountAndTheDevicesChoicesAndQuits) {
  open();
  run("enter Marlow\ntap settings\n");
  redeem("SEA-1");
  EXPECT_EQ(stored("RB"), "400");
  run("tap settngsPopup/resetBtn\n");  // a redeemed coupon closes its dialog
  EXPECT_EQ(run("text Dialog/text"), "All data will be deleted. Reset the account?\n");
  // The quit ends the script in the middle of its commands, which the driver reports as a failure;
  // here that failure is the expected result.
  EXPECT_THROW(run("tap Dialog/YesBtn\nwait 1\n"), driver::CommandFailure) << "the game quits";
  open();
  EXPECT_EQ(stored("RB"), "300") << "a new account in place of the old";
  run("enter Marlow\n");
  // The count behind the limit of three is kept on the device under the product's name. The reset
  // must clear it too, or the new account would start with one use already spent.
  EXPECT_EQ(GameManager::Instance()->sealedPreferences().getInt("coupon_quelbrine_ruby99"), 0);
}

}  // namespace
}  // namespace quelbrine::testing
