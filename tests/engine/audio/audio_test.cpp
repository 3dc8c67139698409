#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"

namespace engine::audio {
namespace {

// A 0.3 s tone beside this file.
ResourceFolder fixtures() { return ResourceFolder(std::filesystem::path(__FILE__).parent_path() / "resources"); }

void useDriver(const char* driver) { ASSERT_EQ(setenv("SDL_AUDIODRIVER", driver, 1), 0); }

// The disk driver writes what it mixes to a file, in real time.
class Recording {
 public:
  Recording() {
    useDriver("disk");
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  ~Recording() { std::filesystem::remove(file_); }

  // Lets real time pass while the mixer runs.
  static void pass(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

  // Loudest sample of what was written (signed 16-bit, the mixer's format); read after the mixer has closed.
  int loudest() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const auto sample =
          static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8);
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  }
  std::uintmax_t size() const { return std::filesystem::file_size(file_); }

 private:
  std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("quelbrine-audio-" + std::to_string(::getpid()) + ".raw");
};

constexpr int kAudible = 1000;

TEST(Audio, WithoutADeviceEverythingIsSilentAndHarmless) {
  useDriver("no-such-driver");
  Mixer mixer(fixtures());
  EXPECT_FALSE(mixer.audible());
  EXPECT_EQ(mixer.clip("Sounds/tone"), nullptr);

  AudioSource music(mixer);
  music.setLoop(true);
  music.setClip(mixer.clip("Sounds/tone"));
  music.play();
  music.play(0.5);
  mixer.update(1);
  EXPECT_FALSE(music.isPlaying());
  music.stop();
}

TEST(Audio, MissingAndUnsafePathsLoadNothing) {
  useDriver("dummy");
  Mixer mixer(fixtures());
  ASSERT_TRUE(mixer.audible());
  EXPECT_NE(mixer.clip("Sounds/tone"), nullptr);
  for (const char* path : {"Sounds/nothing", "../resources/Sounds/tone", "Sounds/../Sounds/tone", "/Sounds/tone", ""})
    EXPECT_EQ(mixer.clip(path), nullptr) << path;

  AudioSource effect(mixer);
  effect.setClip(mixer.clip("Sounds/nothing"));
  effect.play();
  EXPECT_FALSE(effect.isPlaying());
}

TEST(Audio, APlayedClipIsHeardAndEndsByItself) {
  Recording recording;
  {
    Mixer mixer(fixtures());
    ASSERT_TRUE(mixer.audible());
    AudioSource effect(mixer);
    effect.setClip(mixer.clip("Sounds/tone"));
    effect.play();
    EXPECT_TRUE(effect.isPlaying());
    Recording::pass(0.6);
    EXPECT_FALSE(effect.isPlaying());
  }
  EXPECT_GT(recording.loudest(), kAudible);
}

TEST(Audio, AMutedSourcePlaysUnheard) {
  Recording recording;
  {
    Mixer mixer(fixtures());
    AudioSource effect(mixer);
    effect.setClip(mixer.clip("Sounds/tone"));
    effect.setMute(true);
    effect.play();
    EXPECT_TRUE(effect.isPlaying());
    Recording::pass(0.4);
  }
  EXPECT_GT(recording.size(), 0u);
  EXPECT_EQ(recording.loudest(), 0);
}

TEST(Audio, ADelayedStartWaitsForItsTime) {
  Recording recording;
  std::optional<Mixer> mixer(std::in_place, fixtures());
  AudioSource effect(*mixer);
  effect.setClip(mixer->clip("Sounds/tone"));
  effect.play(2);
  mixer->update(1.5);
  Recording::pass(0.4);
  EXPECT_TRUE(effect.isPlaying());  // still waiting
  mixer->update(0.5);
  Recording::pass(0.5);
  EXPECT_FALSE(effect.isPlaying());
  mixer.reset();
  EXPECT_GT(recording.loudest(), kAudible);
}

TEST(Audio, ALoopingSourcePlaysUntilStopped) {
  Recording recording;
  Mixer mixer(fixtures());
  AudioSource music(mixer);
  music.setLoop(true);
  music.setClip(mixer.clip("Sounds/tone"));
  music.play();
  Recording::pass(0.8);
  EXPECT_TRUE(music.isPlaying());
  music.stop();
  EXPECT_FALSE(music.isPlaying());
}

}  // namespace
}  // namespace engine::audio
