#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/preference_keys.h"
#include "core_fixture.h"

namespace quelbrine::testing {
namespace {

class SoundTest : public CoreTest {
 protected:
  SoundTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  static std::size_t playing(const GameManager& core) {
    std::size_t n = 0;
    for (const auto& channel : core.EffectAudios) n += channel->isPlaying();
    return n;
  }
};

TEST_F(SoundTest, TenEffectChannelsPlayAtOnceAndAnEleventhSoundIsDropped) {
  GameManager& core = newRun().start();
  ASSERT_EQ(core.EffectAudios.size(), GameManager::kEffectChannels);
  for (int i = 0; i < 11; ++i) core.Btn_sound();
  EXPECT_EQ(playing(core), 10u);
  std::this_thread::sleep_for(
      std::chrono::milliseconds(400));  // the mixer plays on the wall clock; the click is shorter
  EXPECT_EQ(playing(core), 0u) << "nothing was queued";
  core.Effect_sound("Sounds/button", 0.5);
  EXPECT_EQ(playing(core), 1u) << "a delayed sound holds its channel";
}

TEST_F(SoundTest, TheStoredSwitchesMuteTheMusicAndEveryEffectChannel) {
  newRun().start();
  run->sealed.setInt(kMusicPreference, 0);
  run->sealed.setInt(kEffectPreference, 0);
  GameManager& core = newRun().start();
  EXPECT_TRUE(core.BgAudio->mute());
  EXPECT_TRUE(core.BgAudio->loop());
  for (const auto& channel : core.EffectAudios) EXPECT_TRUE(channel->mute());
  core.Bg_sound("Sounds/bgm_lobby");
  EXPECT_TRUE(core.BgAudio->isPlaying());
}

}  // namespace
}  // namespace quelbrine::testing
