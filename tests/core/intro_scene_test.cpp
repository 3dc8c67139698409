/*
 * Plays the intro through taps, the Back key and passing time, and checks which animation, text
 * and scene follow. The tests read the state straight from the scene's own components: the current
 * animation's name, the label and the typewriter effect. Most of them begin with openIntro, which
 * runs past the story's restart; the loading screen test builds its own object instead.
 */
#include "core/title/loading.h"
#include "engine/tween/tweening.h"
#include "scene_flow_fixture.h"

namespace quelbrine::testing {
namespace {

class IntroFlow : public SceneFlow {
 protected:
  // The intro once its story has started over with its handlers, 1.6 s in.
  IntroScene& openIntro(platform::Language language = platform::Language::English) {
    open(language);
    GameManager::Instance()->Launguage = language;
    world().scenes().load("Intro");
    // At 1/40 s a frame this is 68 frames, four more than the 1.6 s take.
    run->run(1.7);
    return *intro();
  }
  std::string animation() { return intro()->skeletonBg->skeleton().current(0)->name(); }
  bool typing() { return intro()->writerEffect->typing(); }
  engine::Object& narration() { return intro()->naration->object(); }
  void runUntilTyping() {
    // Waits for text as well as typing, so a caller never reads a label that is still empty. The
    // limit of 800 frames is 20 s.
    for (int i = 0; i < 800 && !(typing() && !intro()->naration->text().empty()); ++i) run->settle();
    ASSERT_TRUE(typing());
  }
};

TEST_F(IntroFlow, TheNarrationIsTypedAtTheLanguagesSpeed) {
  const std::pair<platform::Language, double> speeds[] = {{platform::Language::English, 28},
                                                          {platform::Language::Korean, 14},
                                                          {platform::Language::Japanese, 12},
                                                          {platform::Language::ChineseTraditional, 12}};
  for (const auto& [language, speed] : speeds) {
    SCOPED_TRACE(platform::languageName(language));
    EXPECT_EQ(openIntro(language).writerEffect->charactersPerSecond, speed);
  }
}

TEST_F(IntroFlow, ATapCompletesTheTextBeingTypedTheNextGoesOnAndBackAlwaysGoesOn) {
  openIntro();
  runUntilTyping();
  EXPECT_EQ(intro()->naration->text(), "Ship's log, day 21... Our expedition is sailing near the Bermuda Triangle.");
  EXPECT_TRUE(engine::tween::isTweening(narration())) << "the second typing sound waits on the label";

  tap("tap");
  EXPECT_FALSE(typing());
  EXPECT_EQ(animation(), "intro1");
  EXPECT_FALSE(engine::tween::isTweening(narration())) << "its typing sound is cancelled";

  tap("tap");
  EXPECT_EQ(animation(), "intro2");
  EXPECT_EQ(intro()->naration->text(), "");

  // Unlike a tap, Back pressed in the middle of typing does not stop to complete the text: one
  // press leads from intro2 to intro3.
  runUntilTyping();
  press(engine::Key::Back);
  EXPECT_EQ(animation(), "intro3");
}

TEST_F(IntroFlow, TheLastAnimationEndsInTheHubFadingOutAndInWhileATapThenLeavesSlowerWithoutAFadeIn) {
  openIntro();
  // Eight presses lead from intro1 to intro9, the last animation.
  for (int i = 0; i < 8; ++i) press(engine::Key::Back);
  ASSERT_EQ(animation(), "intro9");
  // Nothing is pressed here: the end of the animation has to begin the change by itself, within 50
  // s.
  for (int i = 0; i < 2000 && !world().scenes().changing(); ++i) run->settle();
  EXPECT_TRUE(introDone());
  run->run(0.1);
  EXPECT_EQ(scene(), "Game");
  EXPECT_GT(world().scenes().fadeOpacity(), 0) << "and fades in";

  openIntro();
  for (int i = 0; i < 8; ++i) press(engine::Key::Back);
  run->run(0.5);
  tap("tap");
  // Together with kClickLock this makes 0.4 s, short of the half second that the change takes; the
  // next 0.15 s make 0.55 s, past it.
  run->run(0.4 - kClickLock);
  EXPECT_EQ(scene(), "Intro") << "half a second out";
  run->run(0.15);
  EXPECT_EQ(scene(), "Game");
  EXPECT_EQ(world().scenes().fadeOpacity(), 0) << "shown at once";
}

TEST_F(IntroFlow, SkipLeavesForTheHubAndTheIntroIsNotShownAgain) {
  openIntro();
  tap("skip");
  settleChange();
  EXPECT_EQ(scene(), "Game");
  EXPECT_TRUE(introDone());
}

TEST_F(IntroFlow, ALoadingScreenSpinsItsImageAndShowsItsSceneOnceLoaded) {
  open();
  engine::Object& screen = world().scene().createRoot("loading");
  // Stays off until the fields are filled, so that Loading starts with its image and direction
  // set.
  screen.setActive(false);
  engine::Object& spinner = screen.addChild("spinner");
  Loading& loading = screen.add<Loading>();
  loading.image = spinner;
  loading.direction = -1;
  screen.setActive(true);
  run->run(0.5);
  // 400 degrees * 0.5 s * -1 is -200. A frame turns 10 degrees, so the tolerance of 1 would not
  // hide a missing frame.
  EXPECT_NEAR(spinner.rotation(), -200, 1) << "400 degrees a second, the other way";
  EXPECT_EQ(scene(), "Title") << "nothing to load";

  // Switched off and on again so that the component starts anew, now with a scene to load.
  screen.setActive(false);
  loading.NextScene = "Game";
  screen.setActive(true);
  run->run(0.3);
  EXPECT_EQ(scene(), "Game");
}

}  // namespace
}  // namespace quelbrine::testing
