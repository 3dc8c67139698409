#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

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

// The music and ten effect channels add up in one output: each channel plays at half its clip's level, so that a
// busy fight stays below full scale. What the disk driver writes is what a player would hear.
TEST_F(SoundTest, AnEffectPlaysAtHalfItsClipsLevel) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quelbrine-channels-" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  newRun().start().Effect_sound("Sounds/critical");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the disk driver writes on the wall clock
  run.reset();                                                  // the device closes with the world

  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  int peak = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(
                              static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8))));
  constexpr int kFullScale = 32768;
  constexpr double kClipCeiling = 0.8913;  // every effect clip peaks below -1 dBFS
  EXPECT_GT(peak, kFullScale / 10) << "the effect is heard";
  EXPECT_LE(peak, kFullScale * kClipCeiling * 0.5);
}

}  // namespace
}  // namespace quelbrine::testing
