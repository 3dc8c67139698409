/*
 * Presses the two kinds of button and checks the order of the sounds and messages they put in the
 * log. Most tests build a button, run a frame, then press, hold, slide or release at set times.
 * Some repeat the same steps for both kinds, and others cover what differs between them, such as
 * the sound, the pressed look and the dimming. Freezing the game shows which parts wait on its
 * clock.
 */
#include "engine/widgets/label.h"
#include "kit_fixture.h"
#include "ui_kit/plain_btn.h"
#include "ui_kit/tolvic_btn.h"

namespace quelbrine::ui_kit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

ENGINE_COMPONENT(MessageLog);

class KitButtons : public Kit {
 protected:
  // A button takes its label when it wakes, so a labelled one gets its label first.
  TolvicBtn& tolvic(const std::string& name = "btn", bool labelled = false) {
    return add<TolvicBtn>(labelledArea(name, labelled));
  }
  PlainBtn& plain(const std::string& name = "btn", bool labelled = false) {
    PlainBtn& button = add<PlainBtn>(labelledArea(name, labelled));
    button.ButtonSize = true;  // a plain button clicks audibly only when it gives under the finger
    return button;
  }
  // The label child is added here, before the callers add the button component, because the button
  // looks for it on waking.
  engine::Object& labelledArea(const std::string& name, bool labelled) {
    engine::Object& object = area(name);
    if (labelled) object.addChild("text").add<engine::widgets::Label>();
    return object;
  }
  // Works for a button built with a label. Without the text child there would be nothing to
  // dereference.
  static engine::widgets::Label& labelOf(KitButton& button) {
    return *button.object().child("text")->get<engine::widgets::Label>();
  }
  // Right after the frame of a press: the seconds since the press at which each of the next `count` messages came.
  std::vector<double> repeatTimes(std::size_t count, double within) {
    std::vector<double> times;
    const std::size_t before = log.size();
    // The press has used the first frame already, so the next one ends two frames after it. The
    // small extra on the limit keeps rounding in the sum from losing the last frame.
    for (double t = 2 * kFrame; t <= within + 1e-9 && log.size() - before < count; t += kFrame) {
      const std::size_t seen = log.size();
      world.frame(kFrame);
      // A frame that logs several entries gives one time, while the loop's limit counts entries.
      // The caller therefore has to turn the sound off to get one time for each entry.
      if (log.size() != seen) times.push_back(std::round(t * 100) / 100);
    }
    return times;
  }
};

TEST_F(KitButtons, TwoClicksWithinTheLockSendOnceThenTheButtonIsFreeAgain) {
  for (bool isPlain : {false, true}) {
    SCOPED_TRACE(isPlain ? "PlainBtn" : "TolvicBtn");
    log.clear();
    // The cast gives both branches the common base type that the conditional needs.
    KitButton& button = isPlain ? static_cast<KitButton&>(plain()) : tolvic();
    world.frame(kFrame);
    tap();
    tap();  // 0.04 s after the first
    EXPECT_THAT(log, ElementsAre("sound", "btn"));
    run(0.2);
    tap();
    EXPECT_THAT(log, ElementsAre("sound", "btn", "sound", "btn"));
    // Removed before the next round, or two buttons would lie in the same place under the same
    // tap.
    button.object().destroyNow();
  }
}

TEST_F(KitButtons, AClickWhileFrozenSendsSilentlyAndStaysLockedUntilTheGameRunsAgain) {
  tolvic();
  world.frame(kFrame);
  freeze();
  tap();
  EXPECT_THAT(log, ElementsAre("btn"));
  // A full second passes, far more than the lock needs, but it passes while frozen and so does not
  // release the button.
  run(1);
  thaw();
  tap();
  EXPECT_THAT(log, ElementsAre("btn"));  // the lock waits on the tween clock, which stood still
  run(0.2);
  tap();
  EXPECT_THAT(log, ElementsAre("btn", "sound", "btn"));
}

TEST_F(KitButtons, WhoPlaysTheClickSound) {
  TolvicBtn& swapping = tolvic("swap");
  // With a pressed picture set, the tap below sends its message without the click sound. The
  // direct call further down does play it.
  swapping.pressed = "ui/button_off";
  add<PlainBtn>(area("still", {300, 0}));  // without ButtonSize
  world.frame(kFrame);
  tap();
  tap({300, 0});
  EXPECT_THAT(log, ElementsAre("swap", "still"));
  swapping.sendEvent();  // what a long-press repeat calls
  EXPECT_THAT(log, ElementsAre("swap", "still", "sound", "swap"));
}

TEST_F(KitButtons, ALongPressRepeatsAtHalfASecondThenFasterTheLongerItIsHeld) {
  for (bool isPlain : {false, true}) {
    SCOPED_TRACE(isPlain ? "PlainBtn" : "TolvicBtn");
    KitButton& button = isPlain ? static_cast<KitButton&>(plain()) : tolvic();
    button.longPressEnable = true;
    // With the sound off, each repeat adds a single entry to the log, as repeatTimes() needs.
    button.soundOn = false;
    world.frame(kFrame);
    log.clear();
    down();
    const std::vector<double> times = repeatTimes(9, 1.5);
    ASSERT_EQ(times.size(), 9u);
    EXPECT_NEAR(times[0], 0.5, kFrame);
    // Every 0.1 s until it has been held 1 s, then every 0.05 s; waits end on whole steps of 0.02 s.
    const double gaps[] = {0.1, 0.1, 0.1, 0.1, 0.1, 0.05, 0.05, 0.05};
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], gaps[i - 1], kFrame) << i;
    up();
    log.clear();
    // Long enough for several repeats, so an empty log shows that the release ended them.
    run(0.5);
    EXPECT_THAT(log, IsEmpty());
    button.object().destroyNow();
    world.frame(kFrame);
  }
}

TEST_F(KitButtons, AHeldButtonRepeatsOnlyWhileTheGameRunsAndClicksOnceAtRelease) {
  TolvicBtn& button = tolvic();
  button.longPressEnable = true;
  world.frame(kFrame);
  down();
  freeze();
  // Four times the wait for the first repeat, yet nothing is sent. After the thaw, the button
  // still needs its 0.5 s of running time.
  run(2);
  EXPECT_THAT(log, IsEmpty());
  thaw();
  run(0.5);
  EXPECT_THAT(log, ElementsAre("sound", "btn"));
  log.clear();
  up();
  EXPECT_THAT(log, ElementsAre("sound", "btn"));  // the release comes first and clears the repeat's mark
}

TEST_F(KitButtons, APlainButtonKeepsItsPressedLookUntilItsDelayedRelease) {
  PlainBtn& button = plain("btn", true);
  button.duration = 0.3f;
  engine::widgets::Label& label = labelOf(button);
  world.frame(kFrame);
  const engine::Color pressedBlue{0, 0.45882353f, 0.99607843f, 1};

  down();
  up();
  // The press and the lift are both over, but the label still has its pressed colour.
  EXPECT_EQ(label.color, pressedBlue);
  run(0.16);  // 0.18 s after the lift
  EXPECT_EQ(label.color, pressedBlue);
  // Brings the time since the lift to 0.2 s, when the label is white again.
  run(0.02);
  EXPECT_EQ(label.color, engine::Color(1, 1, 1, 1));

  freeze();
  down();
  up();
  EXPECT_EQ(label.color, engine::Color(1, 1, 1, 1));  // frozen: at once
  thaw();

  down();
  // Disabled between press and lift, so that the release finds a button that may no longer change
  // its look.
  button.Disabled = true;
  up();
  run(0.5);
  EXPECT_EQ(label.color, pressedBlue);  // a disabled button restores nothing
}

TEST_F(KitButtons, TheTolvicButtonGivesUnderTheFingerAndComesBackWhenTheFingerLeaves) {
  TolvicBtn& button = tolvic("btn", true);
  button.ChangeTextColor = true;
  button.changedColor = {1, 0, 0, 1};
  engine::widgets::Label& label = labelOf(button);
  world.frame(kFrame);
  down();
  run(0.2);
  EXPECT_NEAR(button.object().scale().x, 1.04, 1e-6);
  EXPECT_EQ(label.color, engine::Color(1, 0, 0, 1));
  // Leaving the button takes back both scale and colour while the finger is still down, and the
  // lift outside then sends nothing.
  moveTo({300, 0});
  run(0.2);
  EXPECT_NEAR(button.object().scale().x, 1.0, 1e-9);
  EXPECT_EQ(label.color, engine::Color(1, 1, 1, 1));
  up({300, 0});
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(KitButtons, DisablingTurnsTheHitAreaOffAndDims) {
  TolvicBtn& tolvicButton = tolvic("t");
  PlainBtn& plainButton = plain("p", true);
  // Moved aside so that each of the two taps reaches one button.
  plainButton.object().setPosition({300, 0});
  engine::widgets::Label& label = labelOf(plainButton);
  world.frame(kFrame);
  tolvicButton.setDisable(true);
  plainButton.setDisable(true);
  tap();
  tap({300, 0});
  EXPECT_THAT(log, IsEmpty());
  // The first kind dims its sprite and the second its label, both to half.
  EXPECT_FLOAT_EQ(tolvicButton.ui2DSprite->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(label.alpha(), 0.5f);
  // The two calls undo the same state in different ways: one enables, the other takes the
  // disabling back.
  tolvicButton.setEnabled(true);
  plainButton.setDisable(false);
  run(0.2);
  tap();
  tap({300, 0});
  EXPECT_THAT(log, ElementsAre("sound", "t", "sound", "p"));
}

}  // namespace
}  // namespace quelbrine::ui_kit
