/*
 * Starts the core under different device languages, stored preferences and sign-in outcomes, and
 * checks what it settles on and what it writes back. Each test takes a run from newRun, prepares
 * its services or stores, starts the core and then moves the run's time to just before and just
 * after the moment of interest. Preferences outlast a run, so a second newRun in the same test
 * starts from what the first one left.
 */
#include "core/preference_keys.h"
#include "core_fixture.h"

namespace quelbrine::testing {
namespace {

using platform::Language;

struct FirstRun {
  Language system, chosen;
};

class FirstRunLanguage : public CoreTest, public ::testing::WithParamInterface<FirstRun> {};

TEST_P(FirstRunLanguage, IsTheSystemsWhenSupportedSimplifiedForPlainChineseElseEnglish) {
  GameManager& core = newRun(GetParam().system).start();
  EXPECT_EQ(core.Launguage, GetParam().chosen);
  EXPECT_EQ(run->sealed.getInt(kLanguagePreference), static_cast<int>(GetParam().chosen));
  EXPECT_EQ(run->sealed.getInt(kMusicPreference), 1);
  EXPECT_EQ(run->sealed.getInt(kEffectPreference), 1);
}

// Plain Chinese is the one row whose two values differ, as it is turned into ChineseSimplified;
// the other four languages are kept as they are.
INSTANTIATE_TEST_SUITE_P(Core, FirstRunLanguage,
                         ::testing::Values(FirstRun{Language::Japanese, Language::Japanese},
                                           FirstRun{Language::Chinese, Language::ChineseSimplified},
                                           FirstRun{Language::ChineseTraditional, Language::ChineseTraditional},
                                           FirstRun{Language::Korean, Language::Korean},
                                           FirstRun{Language::English, Language::English}));

TEST_F(CoreTest, ALaterRunKeepsTheStoredLanguageAndSoundSwitches) {
  newRun(Language::Japanese).start();
  // Written after the first start, which stored 1 for both switches, and before the second run
  // reads them. The effect switch is left alone and so stays on.
  run->sealed.setInt(kMusicPreference, 0);
  GameManager& core = newRun(Language::English).start();
  EXPECT_EQ(core.Launguage, Language::Japanese);
  EXPECT_FALSE(core.music);
  EXPECT_TRUE(core.effect);
  EXPECT_NE(core.getString(GameManager::kServerErrorText), GameManager::kServerErrorText);
}

TEST_F(CoreTest, TheCoreIsOnePersistentObjectUntilTheQuitPathHasRun) {
  GameRun& r = newRun();
  // The services have to be provided before Instance is first called, because that call creates
  // the core when the scene holds none.
  GameManager::provide(r.services);
  GameManager* core = GameManager::Instance();
  EXPECT_EQ(GameManager::Instance(), core);
  EXPECT_EQ(r.world.persistent().findRoot("GameManager"), &core->object());
  // Loading an empty scene replaces everything that belongs to the old one; the core survives
  // because its object is a persistent root.
  r.world.scenes().add("Game", [](engine::Scene&) {});
  r.world.scenes().load("Game");
  r.run(1);
  EXPECT_EQ(GameManager::Instance(), core);
  // The core's own quit path runs before the world ends. After it Instance answers null and does
  // not create a second core.
  core->quitInOrder();
  r.world.quit();
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_EQ(r.world.roots().size(), 0u);
}

TEST_F(CoreTest, ACoreAlreadyInTheSceneIsTakenAsItIs) {
  GameRun& r = newRun();
  GameManager::provide(r.services);
  // The core is added by hand to the current scene before anybody asks for it, so Instance has to
  // find this one and leave the persistent scene empty.
  GameManager& placed = r.world.scene().createRoot("placed").add<GameManager>();
  EXPECT_EQ(GameManager::Instance(), &placed);
  EXPECT_EQ(r.world.persistent().rootCount(), 0u);
}

// A platform sign-in that is asked and never answers.
class SilentSignIn final : public platform::SignIn {
 public:
  // Drops the callback and returns an empty subscription, so the core can never hear an answer.
  platform::Subscription onAnswer(std::function<void(bool)>) override { return {}; }
  void signIn() override { ++asked; }
  void signOut() override {}
  bool signedIn() const override { return false; }
  std::string playerId() const override { return {}; }
  int asked = 0;
};

TEST_F(CoreTest, ASignInThatNeverAnswersGivesWayToTheDeviceIdAfterThirtySeconds) {
  GameRun& r = newRun();
  SilentSignIn silent;
  r.services.signIn = &silent;
  GameManager& core = r.start();
  EXPECT_EQ(silent.asked, 1);
  r.world.clocks().setTimeScale(0);  // the limit runs on through a paused game
  // 29.9 s and then 0.2 s more put the two checks on either side of the thirty-second limit.
  r.run(29.9);
  EXPECT_EQ(core.playerId, "");
  r.run(0.2);
  EXPECT_EQ(core.playerId, kDevice);
  // The default passed here is 1, so a 0 can only come from a stored value: the timeout has
  // switched the sign-in off.
  EXPECT_EQ(r.sealed.getInt(kUsePlayGamePreference, 1), 0);
}

TEST_F(CoreTest, ASignInThatAnswersEndsTheTimeLimit) {
  GameManager& core = loggedIn();
  // Runs past the thirty seconds; a limit still running would put the device id in place of the
  // signed-in one.
  run->run(31);
  EXPECT_EQ(core.playerId, kSignedIn);
  EXPECT_EQ(run->sealed.getInt(kUsePlayGamePreference), 1);
}

TEST_F(CoreTest, WithTheSignInOffAndNoLoginIdTheDeviceIdIsUsedAfterThirtySeconds) {
  GameRun& r = newRun();
  r.plain.setString(kPrivateKeyPreference, kDevice);
  r.sealed.setPrivateKey(kDevice);
  r.sealed.setInt(kUsePlayGamePreference, 0);
  GameManager& core = r.start();
  r.run(29.5);
  EXPECT_EQ(core.playerId, "");
  r.run(1);
  EXPECT_EQ(core.playerId, kDevice);
  // The id is there 30.5 s after the start, but the login it begins needs a little longer to bring
  // the BackendId.
  r.run(0.5);
  EXPECT_NE(core.BackendId, "");
  EXPECT_EQ(r.sealed.getInt(kUsePlayGamePreference, 1), 0);
}

TEST_F(CoreTest, WithAStoredLoginIdTheLoginStartsAtOnceAndTheSignInOnlySetsItsSwitch) {
  GameRun& r = newRun();
  r.plain.setString(kPrivateKeyPreference, kDevice);
  r.sealed.setPrivateKey(kDevice);
  // Stored before the start, so the core has a login id at once and a short settle is enough,
  // without the thirty-second wait. The sign-in that answers meanwhile must not replace this id.
  r.sealed.setString(kPlayerIdPreference, "restored-id");
  GameManager& core = r.start();
  r.settle();
  EXPECT_EQ(core.playerId, "restored-id");
  EXPECT_NE(core.BackendId, "");
  EXPECT_EQ(r.sealed.getString(kPlayerIdPreference), "restored-id");
  EXPECT_EQ(r.sealed.getInt(kUsePlayGamePreference), 1);
}

}  // namespace
}  // namespace quelbrine::testing
