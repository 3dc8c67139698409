/*
 * Steps a counting number label and a health bar through simulated time and checks what they show
 * on the way to a new value. The counter tests set a start and a target, then collect the label's
 * text frame by frame. The bar test compares its quick front with its slow trail, before, during
 * and after a freeze.
 */
#include <cstdint>

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "kit_fixture.h"
#include "ui_kit/health_bar.h"
#include "ui_kit/increasing_num.h"

namespace quelbrine::ui_kit {
namespace {

using ::testing::ElementsAre;

class Counter : public Kit {
 protected:
  Counter() {
    engine::Object& object = ui.addChild("gold");
    label = &object.add<engine::widgets::Label>();
    counter = &object.add<IncreasingNum>();
    // Without this the text would come from the numberText service, not as plain digits.
    counter->comma = false;
  }
  // What the label shows after each of the next frames.
  std::vector<std::string> shown(int frames) {
    // Each call moves the world on, so a second call continues where the first one stopped.
    std::vector<std::string> texts;
    for (int i = 0; i < frames; ++i) {
      world.frame(kFrame);
      texts.push_back(label->text());
    }
    return texts;
  }
  engine::widgets::Label* label;
  IncreasingNum* counter;
};

TEST_F(Counter, CountsUpAndDownByAGrowingShareOfTheGapAndLandsOnTheTwentyFourthFrame) {
  counter->SetInitNum(0);
  counter->SetNum(1000);
  std::vector<std::string> texts = shown(24);
  // The expected numbers fit a share of the remaining gap that starts at 4% and grows by 2 points
  // a frame, with fractions dropped: 1000 * 0.04 = 40, 960 * 0.06 = 57 and 903 * 0.08 = 72 give
  // 40, 97 and 169.
  EXPECT_THAT(std::vector(texts.begin(), texts.begin() + 8),
              ElementsAre("40", "97", "169", "252", "341", "433", "523", "608"));
  EXPECT_NE(texts[22], "1000");
  EXPECT_EQ(texts[23], "1000");
  EXPECT_EQ(counter->DisplayNum, 1000);

  counter->SetNum(0);
  EXPECT_THAT(shown(4), ElementsAre("960", "903", "831", "748"));
}

TEST_F(Counter, SmallGapsWaitUntilTheStepReachesOne) {
  counter->SetInitNum(10);
  counter->SetNum(11);
  EXPECT_THAT(shown(1), ElementsAre("11"));
  counter->SetNum(13);
  std::vector<std::string> texts = shown(24);
  // With a gap of 2, the step at frame 23 is 2 * 0.48 = 0.96, still below one. Frame 24 lands on
  // the target.
  EXPECT_THAT(std::vector(texts.begin(), texts.begin() + 23), ::testing::Each("11"));
  EXPECT_EQ(texts[23], "13");
}

TEST_F(Counter, ASecondTargetFirstShowsTheFirstAndHugeCountsStillLandExactly) {
  counter->SetInitNum(0);
  counter->SetNum(1000);
  shown(2);
  counter->SetNum(2000);
  EXPECT_EQ(label->text(), "1000");
  // The share starts again at 4% of the new gap of 1000.
  EXPECT_THAT(shown(1), ElementsAre("1040"));

  // Too large for 32 bits and for a float to hold exactly.
  constexpr std::int64_t kHuge = (std::int64_t{1} << 40) + 12345;
  counter->SetNum(kHuge);
  shown(60);
  EXPECT_EQ(counter->DisplayNum, kHuge);
  EXPECT_EQ(label->text(), std::to_string(kHuge));
}

TEST_F(Counter, BigNumberTextComesFromTheCore) {
  kitServicesOf(world).numberText = [](std::int64_t value) { return std::to_string(value / 1000) + "K"; };
  counter->comma = true;
  counter->SetInitNum(25000);
  EXPECT_EQ(label->text(), "25K");
}

TEST_F(Kit, TheBarsFrontFollowsQuicklyAndItsTrailCatchesUpSlowlyBothStoppedByTheFreeze) {
  engine::Object& object = ui.addChild("hp");
  HealthBar& bar = object.add<HealthBar>();
  bar.Fore = object.addChild("fore").add<engine::widgets::Sprite>();
  bar.Middle = object.addChild("trail").add<engine::widgets::Sprite>();
  bar.Init();
  bar.setFillAmount(0.5);
  EXPECT_EQ(bar.fillAmount(), 1);  // no tick yet
  run(0.3);
  EXPECT_DOUBLE_EQ(bar.fillAmount(), 0.5);
  // The trail needs 1.2 s for the whole way, so after 0.3 s it has covered a quarter of 0.5 and
  // stands at 0.875.
  EXPECT_NEAR(bar.Middle->fillAmount, 1 - 0.5 * 0.3 / 1.2, 1e-9);  // linear
  freeze();
  run(2);
  EXPECT_NEAR(bar.Middle->fillAmount, 1 - 0.5 * 0.3 / 1.2, 1e-9);
  thaw();
  // 0.3 s and 0.9 s make up the 1.2 s, as the frozen 2 s do not count.
  run(0.9);
  EXPECT_DOUBLE_EQ(bar.Middle->fillAmount, 0.5);
}

}  // namespace
}  // namespace quelbrine::ui_kit
