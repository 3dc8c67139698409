/*
 * Presses a skill button and follows its cool-down through the messages it sends, the dial's fill
 * and the opacity of its cover and label. The fill runs from 0 to 1 as the button becomes ready.
 * The tests also start a cool-down part way, freeze it, clear it and disable the button during it,
 * to tell which endings send the ready message.
 */
#include "ui_kit/cooling_btn.h"

#include "engine/widgets/label.h"
#include "kit_fixture.h"

namespace quelbrine::ui_kit {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A skill button as the templates make it: the dial, a cover child and a label of seconds left.
class Cooling : public Kit {
 protected:
  Cooling() {
    engine::Object& object = area("skill");
    // The object stays inactive until the button has its dial, label and messages, so that it
    // wakes with them in place.
    object.setActive(false);
    dial = &object.addChild("progress").add<engine::widgets::Sprite>();
    cover = &object.addChild("cover").add<engine::widgets::Sprite>();
    label = &object.addChild("time").add<engine::widgets::Label>();
    button = &add<CoolingBtn>(object);
    button->progress = *dial;
    button->cooltimeLabel = *label;
    button->message = "useSkill";
    button->coolDone = "skillReady";
    // With one second, the time passed equals the dial's fill.
    button->cooltime = 1;
    object.setActive(true);
    world.frame(kFrame);
  }

  CoolingBtn* button;
  engine::widgets::Sprite* dial;
  engine::widgets::Sprite* cover;
  engine::widgets::Label* label;
};

TEST_F(Cooling, AUseCoolsDownAndAFingerHeldThroughItUsesTheButtonAgainWhenReady) {
  down();
  EXPECT_THAT(messages, ElementsAre("useSkill"));
  EXPECT_THAT(log, ElementsAre("skill", "sound"));
  EXPECT_EQ(dial->fillAmount, 0);
  EXPECT_FLOAT_EQ(cover->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(label->alpha(), 1);
  run(0.5);
  EXPECT_EQ(label->text(), "0.5");
  EXPECT_THAT(messages, ElementsAre("useSkill"));
  run(0.5);
  // The tick that filled the dial: ready, then the held finger's use with its sound.
  EXPECT_THAT(messages, ElementsAre("useSkill", "skillReady", "useSkill"));
  EXPECT_THAT(log, ElementsAre("skill", "sound", "skill", "skill", "sound"));
  EXPECT_EQ(dial->color, button->changedColor);

  moveTo({300, 0});  // slides off while cooling
  run(1);
  // The second cool-down ends with its ready message but without another use, because the finger
  // has left the button.
  EXPECT_THAT(messages, ElementsAre("useSkill", "skillReady", "useSkill", "skillReady"));
  up({300, 0});
  EXPECT_FLOAT_EQ(cover->alpha(), 1);
  EXPECT_FLOAT_EQ(label->alpha(), 0);
}

TEST_F(Cooling, ACoolDownStartedPartWayShowsTheSecondsLeftFromItsFirstTick) {
  button->cooltime = 10;
  label->setText("before");
  // Starting at 0.4 of 10 s leaves 6 s. The label keeps its old text until a tick writes it, and
  // 0.1 s later it reads 5.9.
  button->coolDown(0.4f);
  EXPECT_EQ(dial->fillAmount, 0.4f);
  EXPECT_EQ(label->text(), "before");
  run(0.1);
  EXPECT_EQ(label->text(), "5.9");
  EXPECT_THAT(messages, IsEmpty());

  // Even a cool-down that starts full sends its ready message from the next tick and not from this
  // call.
  button->coolDown(1);
  EXPECT_EQ(dial->fillAmount, 1);
  run(0.1);
  EXPECT_THAT(messages, ElementsAre("skillReady"));
}

TEST_F(Cooling, WhileFrozenTheDialStandsAndAReadyButtonOnlySendsItsMessage) {
  button->coolDown(0.5f);
  freeze();
  run(2);
  EXPECT_EQ(dial->fillAmount, 0.5f);
  // Clearing works during the freeze as well, which makes the button ready for the tap below.
  button->clearCooldown();
  down();
  up();
  EXPECT_THAT(messages, ElementsAre("useSkill"));
  EXPECT_THAT(log, ElementsAre("skill", "sound"));
  EXPECT_EQ(dial->fillAmount, 1);  // no cool-down began
}

TEST_F(Cooling, ClearingACoolDownMakesItReadyWithoutItsMessageEvenUnderAFinger) {
  down();
  run(0.3);
  button->clearCooldown();
  // Longer than the 0.7 s that were left, so a cool-down still running would have sent its message
  // by now.
  run(1);
  EXPECT_THAT(messages, ElementsAre("useSkill"));
  EXPECT_EQ(dial->fillAmount, 1);
  EXPECT_FLOAT_EQ(cover->alpha(), 1);
  EXPECT_FLOAT_EQ(label->alpha(), 0);
  EXPECT_TRUE(button->canClick());
}

TEST_F(Cooling, ADisabledButtonStillCountsDownButEndsQuietlyAndDimmed) {
  down();
  up();
  button->setDisable(true);
  EXPECT_FLOAT_EQ(dial->alpha(), 0);
  // Passes the cool-down's end. The dial fills, but no ready message comes, the dial stays hidden
  // and the cover stays at 0.3.
  run(1.1);
  EXPECT_THAT(messages, ElementsAre("useSkill"));
  EXPECT_EQ(dial->fillAmount, 1);
  EXPECT_FLOAT_EQ(dial->alpha(), 0);
  EXPECT_FLOAT_EQ(cover->alpha(), 0.3f);
  tap();  // its hit area is off
  EXPECT_THAT(messages, ElementsAre("useSkill"));
}

}  // namespace
}  // namespace quelbrine::ui_kit
