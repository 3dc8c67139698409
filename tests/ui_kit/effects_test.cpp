/*
 * Plays the small visual effects on a simulated clock: frame animations, spinning, sliding in,
 * spreading on wide screens and popping in. Each test builds its own object, lets time pass and
 * reads the index, position, rotation or scale that results. Several effects take their starting
 * state when they are added or activated, so the order of set-up matters.
 */
#include "kit_fixture.h"
#include "ui_kit/small_effects.h"
#include "ui_kit/sprite_ani.h"

namespace quelbrine::ui_kit {
namespace {

using ::testing::ElementsAre;

class Effects : public Kit {
 protected:
  SpriteAni& animation(int frameCount) {
    engine::Object& object = ui.addChild("fx");
    // Kept inactive while the frames are filled in, so that the animation starts with its full
    // list.
    object.setActive(false);
    sprite = &object.add<engine::widgets::Sprite>();
    SpriteAni& ani = object.add<SpriteAni>();
    for (int i = 0; i < frameCount; ++i) ani.frames.push_back("f" + std::to_string(i));
    ani.framerate = 0.05f;
    object.setActive(true);
    return ani;
  }
  // The frame index shown after each tenth of a second, which passes two frame times of 0.05 s.
  std::vector<int> indices(SpriteAni& ani, int count) {
    // The first entry is read before any time passes. Each later one follows 0.06 s, slightly more
    // than one frame time.
    std::vector<int> seen{ani.mIndex};
    for (int i = 1; i < count; ++i) {
      run(0.06);
      seen.push_back(ani.mIndex);
    }
    return seen;
  }
  engine::widgets::Sprite* sprite = nullptr;
};

TEST_F(Effects, APingPongLoopShowsItsEndFramesOnceAPass) {
  SpriteAni& ani = animation(4);
  ani.loop = true;
  ani.IsPingPong = true;
  // The end frames 3 and 0 are not doubled at the turn, so a full pass there and back takes six
  // steps.
  EXPECT_THAT(indices(ani, 9), ElementsAre(0, 1, 2, 3, 2, 1, 0, 1, 2));
  EXPECT_EQ(sprite->spriteName(), "f2");
  ani.object().setActive(false);  // rewinds to the first frame at once
  EXPECT_EQ(sprite->spriteName(), "f0");
}

TEST_F(Effects, ARunThatNeitherDestroysNorHidesCallsBackOnceAndRestsOnItsLastFrame) {
  SpriteAni& ani = animation(3);
  ani.destoryAfterAni = false;
  int calls = 0;
  ani.OnAniFinishedCallback = [&](engine::Object&) { ++calls; };
  // Three frames last about 0.15 s, so one second leaves ample time for a second callback to show
  // up.
  run(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sprite->spriteName(), "f2");
  EXPECT_TRUE(ani.object().activeSelf());
}

TEST_F(Effects, ASpinnerTurnsClockwiseByDefaultTheOtherWayWithMinusOneAndNotAtSpeedZero) {
  struct Case {
    int direction, speed;
    double sign;
  };
  for (const Case c : {Case{1, 100, -1}, Case{-1, 100, 1}, Case{1, 0, 0}}) {
    engine::Object& object = ui.addChild("spin");
    Rotator& rotator = object.add<Rotator>();
    rotator.direction = c.direction;
    rotator.speed = c.speed;
    run(0.2);
    // The first check sees whether it turned at all, the second whether it turned the right way.
    // At speed 0 the product is 0, so the first check decides.
    EXPECT_EQ(object.rotation() == 0, c.sign == 0);
    EXPECT_GE(object.rotation() * c.sign, 0);
    object.destroyNow();
  }
}

TEST_F(Effects, ASlideInComesFromAboveAndAReactivationRestsWhereItWas) {
  engine::Object& object = ui.addChild("banner");
  object.setPosition({0, 100});
  object.add<MovePouUp>();
  // Adding the effect lifts the object 800 above its resting place at once: 100 + 800 = 900.
  EXPECT_EQ(object.position().y, 900);
  run(0.6);
  EXPECT_NEAR(object.position().y, 100, 1e-9);
  object.setActive(false);
  object.setActive(true);
  // Stops the slide part way. The next activation takes the place reached as the new resting place
  // and starts 800 above that, not above 100.
  run(0.2);
  const double reached = object.position().y;
  object.setActive(false);
  object.setActive(true);
  EXPECT_EQ(object.position().y, reached + 800);
}

TEST_F(Effects, OnlyScreensWiderThanSixteenByNineSpreadPositions) {
  struct Case {
    engine::Vec2 window;
    double x;
  };
  // 1440 by 720 is 2:1, which is 1.125 times as wide as 16:9, so 0.3 becomes 0.3375. 1280 by 720
  // is exactly 16:9 and 1024 by 768 is narrower, so both keep 0.3.
  for (const Case c : {Case{{1440, 720}, 0.3375}, Case{{1280, 720}, 0.3}, Case{{1024, 768}, 0.3}}) {
    engine::view::camerasOf(world).setWindow(c.window);
    engine::Object& object = ui.addChild("side");
    // The position has to be set before the component wakes, as the activation applies the spread.
    object.setActive(false);
    object.setPosition({0.3, 5});
    object.add<UIPositon>();
    object.setActive(true);
    EXPECT_NEAR(object.worldPosition().x, c.x, 1e-6);
    EXPECT_EQ(object.worldPosition().y, 5);
    object.destroyNow();
  }
}

TEST_F(Effects, APopInStartsSmallAndEndsWholeWithoutASound) {
  std::vector<std::string> sounds;
  // Records any clip that is played, so that an empty list at the end proves silence.
  kitServicesOf(world).effectSound = [&](const std::string& clip) { sounds.push_back(clip); };
  engine::Object& frame = ui.addChild("frame");
  frame.add<ScaleObject>();
  EXPECT_NEAR(frame.scale().x, 0.7, 1e-6);
  run(0.3);
  EXPECT_NEAR(frame.scale().x, 1, 1e-9);
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
}  // namespace quelbrine::ui_kit
