/*
 * Plays a short tone through a world's mixer and checks what the source reports and, with SDL's
 * disk driver, what was actually written. A test picks the driver by environment variable before a
 * world opens its mixer, so Recording or useDriver comes ahead of Game. Two clocks run apart:
 * Recording::pass lets real time go by for the mixer, while Game::frames moves the world's time
 * without waiting. Recordings are examined after the inner scope has destroyed Game and so closed
 * the file's writer.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/resources/paths.h"
#include "engine/scene/world.h"

namespace engine::audio {
namespace {

// A 0.3 s tone beside this file.
const std::filesystem::path kFixtures = std::filesystem::path(QUELBRINE_SOURCE_DIR) / "tests/engine/audio/resources";

// The variable outlives the test, so each test sets its own driver first. A failed ASSERT returns
// from this helper alone; the calling test goes on.
void useDriver(const char* driver) { ASSERT_EQ(setenv("SDL_AUDIODRIVER", driver, 1), 0); }

// The disk driver writes what it mixes to a file, in real time.
class Recording {
 public:
  // The file name is already built here, because members are initialised before the constructor
  // body runs.
  Recording() {
    useDriver("disk");
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  // A Recording declared before its Game is destroyed after it, so the file is removed once the
  // mixer has let go of it.
  ~Recording() { std::filesystem::remove(file_); }

  // Lets real time pass while the mixer runs.
  static void pass(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

  // Loudest sample of what was written (signed 16-bit, the mixer's format); read after the mixer has closed.
  int loudest() const {
    // A file that cannot be opened reads as empty and gives 0, the same as silence, which is why
    // the muted tests check size() first.
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    // Steps by whole samples; an odd last byte is left out.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      // Low byte first: 0x18, 0xFC becomes 0xFC18, which is -1000. Without the unsigned casts a
      // low byte of 0x80 or more would extend its sign over the high byte.
      const auto sample =
          static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8);
      // Widened to int first, so that -32768 has a positive counterpart.
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  }
  std::uintmax_t size() const { return std::filesystem::file_size(file_); }

 private:
  // The process id keeps test processes that run side by side out of each other's recordings.
  std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("quelbrine-audio-" + std::to_string(::getpid()) + ".raw");
};

// About 3% of the 16-bit full scale.
constexpr int kAudible = 1000;

// A world whose resources are the fixtures, and one object with a source, as the core makes its channels.
struct Game {
  // Declared first, so the root is set before the world exists and is reset after the world is
  // gone.
  struct Fixtures {
    Fixtures() { resources::setRoot(kFixtures); }
    ~Fixtures() { resources::setRoot({}); }
  } fixtures;
  World world;
  Mixer& mixer = mixerOf(world);
  Object& channel = world.scene().createRoot("EffectAudio");
  AudioSource& source = channel.add<AudioSource>();

  void frames(double seconds) {
    // Rounds to whole quarter-second frames: 1.5 gives 6.5, cut to 6 frames.
    for (int i = 0; i < static_cast<int>(seconds / 0.25 + 0.5); ++i) world.frame(0.25);
  }
};

TEST(Audio, WithoutADeviceEverythingIsSilentAndHarmless) {
  useDriver("no-such-driver");
  Game game;
  EXPECT_FALSE(game.mixer.audible());
  EXPECT_EQ(game.mixer.clip("Sounds/tone"), nullptr);
  game.source.setLoop(true);
  game.source.setClipPath("Sounds/tone");
  game.source.play();
  game.source.play(0.5);
  // One second goes past the 0.5 s delay, so the delayed start has had its turn too.
  game.frames(1);
  EXPECT_FALSE(game.source.isPlaying());
  game.source.stop();
}

TEST(Audio, MissingAndUnsafePathsLoadNothing) {
  useDriver("dummy");
  Game game;
  ASSERT_TRUE(game.mixer.audible());
  // Shows that the fixture loads, so the nulls below are due to the paths.
  EXPECT_NE(game.mixer.clip("Sounds/tone"), nullptr);
  // The second and third paths would lead to the real tone if they were resolved; it is the ".."
  // that is refused.
  for (const char* path : {"Sounds/nothing", "../resources/Sounds/tone", "Sounds/../Sounds/tone", "/Sounds/tone", ""})
    EXPECT_EQ(game.mixer.clip(path), nullptr) << path;
  game.source.setClipPath("Sounds/nothing");
  game.source.play();
  EXPECT_FALSE(game.source.isPlaying());
}

TEST(Audio, AFileThatDidNotDecodeIsTriedAgainTheNextTime) {
  useDriver("dummy");
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("quelbrine-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Sounds");
  std::ofstream(root / "Sounds/late.ogg") << "not a sound yet";
  {
    World world;
    // Game is not used here because it would set the fixtures as the root.
    resources::setRoot(root);
    Mixer& mixer = mixerOf(world);
    ASSERT_TRUE(mixer.audible());
    EXPECT_EQ(mixer.clip("Sounds/late"), nullptr);
    // The file already exists, and copy_file reports an error for that unless told to overwrite.
    std::filesystem::copy_file(kFixtures / "Sounds/tone.ogg", root / "Sounds/late.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_NE(mixer.clip("Sounds/late"), nullptr);
    resources::setRoot({});
  }
  std::filesystem::remove_all(root);
}

TEST(Audio, APlayedClipIsHeardAndEndsByItself) {
  Recording recording;
  {
    Game game;
    ASSERT_TRUE(game.mixer.audible());
    game.source.setClipPath("Sounds/tone");
    game.source.play();
    EXPECT_TRUE(game.source.isPlaying());
    // Twice the length of the tone. No world frame runs, so the end is noticed without one.
    Recording::pass(0.6);
    EXPECT_FALSE(game.source.isPlaying());
  }
  EXPECT_GT(recording.loudest(), kAudible);
}

TEST(Audio, AMutedSourcePlaysUnheard) {
  Recording recording;
  {
    Game game;
    game.source.setClipPath("Sounds/tone");
    game.source.setMute(true);
    game.source.play();
    EXPECT_TRUE(game.source.isPlaying());
    Recording::pass(0.4);
  }
  // Proves that the mixer did write, so the peak of 0 below means silence and not an empty file.
  EXPECT_GT(recording.size(), 0u);
  EXPECT_EQ(recording.loudest(), 0);
}

TEST(Audio, ADelayedStartWaitsForItsTimeOnTheRealClock) {
  Recording recording;
  {
    Game game;
    game.source.setClipPath("Sounds/tone");
    game.source.play(2);
    game.world.clocks().setTimeScale(0);  // a freeze does not hold sounds back
    game.frames(1.5);
    // Longer than the tone: had it started early, it would be over by now and isPlaying() would be
    // false.
    Recording::pass(0.4);
    EXPECT_TRUE(game.source.isPlaying());  // still waiting
    // Brings the world's frames to 1.5 + 0.5 = 2 s, the delay asked for.
    game.frames(0.5);
    Recording::pass(0.5);
    EXPECT_FALSE(game.source.isPlaying());
  }
  EXPECT_GT(recording.loudest(), kAudible);
}

TEST(Audio, ALoopingSourcePlaysUntilItsObjectIsDeactivated) {
  Recording recording;
  Game game;
  game.source.setLoop(true);
  game.source.setClipPath("Sounds/tone");
  game.source.play();
  // More than two lengths of the tone, so only a loop can still be playing.
  Recording::pass(0.8);
  EXPECT_TRUE(game.source.isPlaying());
  game.channel.setActive(false);
  EXPECT_FALSE(game.source.isPlaying());
}

TEST(Audio, AStreamedSourceIsHeardLoopsAndEndsByItself) {
  Recording recording;
  {
    Game game;
    // Set ahead of the path, so that the clip is already a streamed one when its path arrives.
    game.source.setStreamed(true);
    game.source.setClipPath("Sounds/tone");
    EXPECT_EQ(game.source.clip(), nullptr);  // nothing decoded ahead
    game.source.play();
    EXPECT_TRUE(game.source.isPlaying());
    Recording::pass(0.6);
    EXPECT_FALSE(game.source.isPlaying());
    game.source.setLoop(true);
    game.source.play();
    Recording::pass(0.8);
    EXPECT_TRUE(game.source.isPlaying());
    game.channel.setActive(false);
    EXPECT_FALSE(game.source.isPlaying());
  }
  EXPECT_GT(recording.loudest(), kAudible);
}

TEST(Audio, OneStreamedSourcePlaysAtATimeAndAMutedOneUnheard) {
  Recording recording;
  {
    Game game;
    AudioSource& other = game.world.scene().createRoot("Music").add<AudioSource>();
    for (AudioSource* source : {&game.source, &other}) {
      source->setStreamed(true);
      source->setLoop(true);
      source->setMute(true);
      source->setClipPath("Sounds/tone");
    }
    game.source.play();
    other.play();
    EXPECT_FALSE(game.source.isPlaying()) << "the second took the stream";
    EXPECT_TRUE(other.isPlaying());
    // The stream now belongs to the other source, which must play on through the 0.4 s below.
    game.source.stop();  // no longer its stream to stop
    Recording::pass(0.4);
    EXPECT_TRUE(other.isPlaying());
  }
  EXPECT_GT(recording.size(), 0u);
  EXPECT_EQ(recording.loudest(), 0);
}

}  // namespace
}  // namespace engine::audio
