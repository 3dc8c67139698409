// Every clip that the game plays by name is an Ogg Vorbis file that the mixer decodes; the effects share one
// perceived level below the peak ceiling, the short ones stay short, and the music is long and loops.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/paths.h"

namespace quelbrine {
namespace {

namespace fs = std::filesystem;

// The array size must equal the number of names: too few would leave null pointers at the end,
// from which no std::string can be made.
constexpr std::array<const char*, 47> kEffects = {
    "4starvoice",       "arrow_hit",    "arrow_shoot", "avoid",        "beach_wave",  "button",
    "cannon_hit",       "cannon_shoot", "coin",        "critical",     "dragon_fire", "draw",
    "enemy_attack",     "enemy_death",  "fever",       "fire_hit",     "fire_impact", "fire_shoot",
    "item_equip",       "itemget",      "jammer",      "keyboard",     "laser_hit",   "laser_shoot",
    "lightening_shoot", "morse",        "next_day",    "poison_shoot", "punch",       "see_wave",
    "ship_whistle",     "siren",        "skill",       "spawn",        "spear",       "stone_shoot",
    "thunder",          "thunderstorm", "typing",      "upfail",       "upsuccess",   "voice_boydeath",
    "voice_girldeath",  "voice_go",     "voice_ready", "water_bubble", "wind"};
constexpr std::array<const char*, 4> kMusic = {"bgm_title", "bgm_intro", "bgm_lobby", "bgm_boss"};

// Played on every press, hit or shot: they must end before the next one, and leave the ten channels free.
constexpr std::array<const char*, 19> kQuickClips = {
    "button",    "keyboard",    "coin",         "item_equip",   "upsuccess",  "upfail",     "punch",
    "spear",     "critical",    "avoid",        "arrow_shoot",  "arrow_hit",  "fire_shoot", "fire_hit",
    "laser_hit", "stone_shoot", "poison_shoot", "enemy_attack", "laser_shoot"};
constexpr double kQuickSeconds = 0.5;
constexpr std::array<const char*, 5> kVoices = {"voice_ready", "voice_go", "voice_boydeath", "voice_girldeath",
                                                "4starvoice"};
constexpr double kVoiceSeconds = 1.6;

// The mixer is opened at this rate and each file must have it too, so that frames turn into
// seconds by one division and clips are not resampled.
constexpr int kRate = 44100;
constexpr double kPeakCeiling = 0.8913;  // -1 dBFS
constexpr double kLevelSpreadDb = 3.0;
// The least and the greatest distance, in dB, of the music below the median effect.
constexpr double kMusicBelowEffectsDb[] = {2.0, 8.0};
constexpr double kShortestMusicSeconds = 30.0;
// At 44100 Hz this is 2205 frames at each end of the clip.
constexpr double kSeamSeconds = 0.05;
constexpr double kSilenceDb = -45.0;
// The largest step between the last and the first sample that is no click.
constexpr float kSeamStep = 0.1f;

// Both channels are filled whatever the source, since the mixer turns mono into stereo.
// sourceChannels remembers what the file held, so that mono is not counted twice. It stays 0 when
// the file is absent or is no Ogg Vorbis.
struct Clip {
  int sourceChannels = 0;
  std::vector<float> left;  // the mixer's first channel: the whole clip when it is mono
  std::vector<float> right;
  double seconds() const { return static_cast<double>(left.size()) / kRate; }
};

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Takes a mean square, hence the factor 10 and not 20. The floor of 1e-20 makes silence -200 dB
// instead of minus infinity.
double toDb(double meanSquare) { return 10.0 * std::log10(std::max(meanSquare, 1e-20)); }

// The K weighting of loudness meters: a +4 dB shelf above 1.7 kHz, then a 38 Hz high-pass.
class Biquad {
 public:
  // Dividing by a0 once here spares the division for each sample.
  Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
      : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
  double operator()(double x) {
    // The output depends on the last two inputs and outputs, so samples must come in order and
    // each channel needs a filter of its own.
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values are moved first; the other way round, both would end up holding the newest
    // sample.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Both filters are made anew in each call and start from silence, so nothing carries over from one
// channel or clip to the next.
std::vector<double> kWeighted(const std::vector<float>& samples) {
  const double shelfW = 2 * std::numbers::pi * 1681.974450955533 / kRate;
  // Here a is the square root of the shelf's amplitude gain: 10^(4/40) is about 1.259, and its
  // square 1.585 is +4 dB.
  const double a = std::pow(10.0, 3.999843853973347 / 40), shelfAlpha = std::sin(shelfW) / (2 * 0.7071752369554196);
  const double c = std::cos(shelfW), root = 2 * std::sqrt(a) * shelfAlpha;
  Biquad shelf(a * ((a + 1) + (a - 1) * c + root), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - root),
               (a + 1) - (a - 1) * c + root, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - root);
  const double passW = 2 * std::numbers::pi * 38.13547087602444 / kRate;
  const double pc = std::cos(passW), passAlpha = std::sin(passW) / (2 * 0.5003270373238773);
  Biquad highPass((1 + pc) / 2, -(1 + pc), (1 + pc) / 2, 1 + passAlpha, -2 * pc, 1 - passAlpha);
  std::vector<double> weighted;
  weighted.reserve(samples.size());
  for (const float sample : samples) weighted.push_back(highPass(shelf(sample)));
  return weighted;
}

// Running energy of the weighted clip, summed over its own channels.
std::vector<double> runningEnergy(const Clip& clip) {
  const std::vector<double> left = kWeighted(clip.left);
  // The right side of a mono clip is only a copy; adding it would double the energy and make the
  // clip seem 3 dB louder.
  const std::vector<double> right = clip.sourceChannels == 2 ? kWeighted(clip.right) : std::vector<double>{};
  // One entry more than there are frames, with 0 in front: the energy of frames a up to but not
  // including b is running[b] - running[a], without a special case at the start.
  std::vector<double> running(left.size() + 1, 0.0);
  for (std::size_t i = 0; i < left.size(); ++i)
    running[i + 1] = running[i] + left[i] * left[i] + (right.empty() ? 0.0 : right[i] * right[i]);
  return running;
}

// An effect is as loud as its loudest 400 ms (its own length when shorter, but no less than 200 ms).
double effectLoudness(const Clip& clip) {
  const std::vector<double> running = runningEnergy(clip);
  const std::size_t frames = running.size() - 1;
  // A clip of 1 s gets 17640 frames, the longest window. One of 0.1 s gets the least, 8820, and is
  // averaged over all of them, so a steady tone that short counts as 3 dB quieter than a longer
  // one.
  const auto window = static_cast<std::size_t>(std::clamp(clip.seconds(), 0.2, 0.4) * kRate);
  double loudest = 0;
  // Windows overlap by three quarters. A clip of 1 s is measured at 7 starts, from 0 to 26460 in
  // steps of 4410. When the clip is shorter than the window, the max lets the loop run once and
  // the min keeps the index inside the sums, which holds for an empty clip too.
  for (std::size_t start = 0; start + window <= std::max(frames, window); start += window / 4)
    loudest = std::max(loudest, (running[std::min(start + window, frames)] - running[start]) / window);
  return -0.691 + toDb(loudest);
}

double musicLoudness(const Clip& clip) {
  const std::vector<double> running = runningEnergy(clip);
  // The mean runs over the whole clip, quiet passages included. The offset is the same as for
  // effects and cancels out when the two levels are compared.
  return -0.691 + toDb(running.back() / static_cast<double>(running.size() - 1));
}

// The range is not checked: count must be above 0 and from + count must not pass the end.
double rmsDb(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += double(samples[i]) * samples[i];
  return toDb(sum / static_cast<double>(count));
}

class Sounds : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The dummy driver lets the tests run on a machine without a sound card. The hint counts only
    // when audio starts, so it is set before that, and not at all when audio is already running.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
    // load() reads the decoded bytes as interleaved stereo floats, which holds only for this
    // format.
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Asks what was really opened: with another format or channel count load() would misread each
    // sample, and with another rate the lengths would be wrong.
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_F32SYS);
    ASSERT_EQ(channels, 2);
  }
  static void TearDownTestSuite() {
    // Undone in the reverse order of the setup, the device before the subsystem that it runs on.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // The clip as the game loads it, or a failure that says why not.
  static Clip load(const std::string& name) {
    // On a failure the clip comes back empty after the failure is recorded. Callers carry on with
    // it: its length is 0 s, which passes an upper limit, but the test has failed already.
    Clip clip;
    const auto path = engine::resources::locate("Sounds/" + name, ".ogg");
    if (!path || !fs::exists(*path)) {
      ADD_FAILURE() << "Sounds/" << name << ".ogg is missing";
      return clip;
    }
    // An Ogg page whose first packet is the Vorbis identification header: channels at byte 39, rate at 40.
    const std::string head = readFile(*path).substr(0, 44);
    // The page header takes 27 bytes and its one-entry segment table 1, so the packet starts at
    // 28. Its 7-byte signature and a 4-byte version lead to the channels at 39. The size is tested
    // first, so the bytes read below exist.
    if (head.size() < 44 || head.compare(0, 4, "OggS") != 0 || head.compare(28, 7, "\x01vorbis") != 0) {
      ADD_FAILURE() << name << " is no Ogg Vorbis file";
      return clip;
    }
    clip.sourceChannels = static_cast<unsigned char>(head[39]);
    // The rate is stored low byte first: 44100 is 0x44, 0xAC, 0x00, and 68 + 172 * 256 = 44100.
    // Without the casts to unsigned char, 0xAC could turn negative and spoil the sum.
    const auto sourceRate =
        static_cast<int>(static_cast<unsigned char>(head[40]) | static_cast<unsigned char>(head[41]) << 8 |
                         static_cast<unsigned char>(head[42]) << 16);
    EXPECT_EQ(sourceRate, kRate) << name;
    // Decodes the whole clip and converts it to the format of the open device, so this works only
    // between the suite's setup and teardown.
    Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
    if (chunk == nullptr) {
      ADD_FAILURE() << name << ": " << Mix_GetError();
      return clip;
    }
    const auto* samples = reinterpret_cast<const float*>(chunk->abuf);
    // alen counts bytes and a stereo frame takes 8 of them: 352800 bytes are 44100 frames, or 1 s.
    const std::size_t frames = chunk->alen / (2 * sizeof(float));
    for (std::size_t i = 0; i < frames; ++i) {
      clip.left.push_back(samples[2 * i]);
      clip.right.push_back(samples[2 * i + 1]);
    }
    // The samples belong to the chunk, so it is freed only after they have been copied.
    Mix_FreeChunk(chunk);
    EXPECT_FALSE(clip.left.empty()) << name << " decodes to nothing";
    return clip;
  }
};

TEST_F(Sounds, EveryClipDecodesAndStaysBelowTheCeiling) {
  std::vector<std::string> names(kEffects.begin(), kEffects.end());
  names.insert(names.end(), kMusic.begin(), kMusic.end());
  // 47 effects and 4 pieces of music; a name listed twice would shrink the set.
  ASSERT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 51u);
  for (const std::string& name : names) {
    const Clip clip = load(name);
    float peak = 0;
    for (const auto* channel : {&clip.left, &clip.right})
      for (const float sample : *channel) peak = std::max(peak, std::abs(sample));
    EXPECT_LE(peak, kPeakCeiling) << name << " peaks above -1 dBFS";
  }
}

TEST_F(Sounds, EffectsShareOnePerceivedLevel) {
  std::vector<std::pair<double, std::string>> levels;
  for (const char* name : kEffects) levels.emplace_back(effectLoudness(load(name)), name);
  std::ranges::sort(levels);
  // The median is the 24th of the 47 sorted levels. Unlike a mean it hardly moves when one clip is
  // far too loud, so the failure names that clip and not its neighbours.
  const double median = levels[levels.size() / 2].first;
  for (const auto& [level, name] : levels)
    EXPECT_NEAR(level, median, kLevelSpreadDb) << name << " stands out from the other effects";
}

TEST_F(Sounds, QuickClipsAndVoicesStayShort) {
  for (const char* name : kQuickClips) EXPECT_LT(load(name).seconds(), kQuickSeconds) << name;
  for (const char* name : kVoices) {
    const double seconds = load(name).seconds();
    EXPECT_GT(seconds, 0.3) << name << " is too short to be a word";
    EXPECT_LT(seconds, kVoiceSeconds) << name;
  }
}

TEST_F(Sounds, MusicIsLongQuieterThanTheEffectsAndLoopsWithoutAGap) {
  std::vector<double> effectLevels;
  for (const char* name : kEffects) effectLevels.push_back(effectLoudness(load(name)));
  // Finds the same median as the test above without a full sort: only the element at the middle
  // index is sure to be in its place.
  std::ranges::nth_element(effectLevels, effectLevels.begin() + effectLevels.size() / 2);
  const double effects = effectLevels[effectLevels.size() / 2];
  for (const char* name : kMusic) {
    const Clip clip = load(name);
    ASSERT_EQ(clip.sourceChannels, 2) << name;
    EXPECT_GE(clip.seconds(), kShortestMusicSeconds) << name;
    // Positive when the music is the quieter one: effects at -16 and music at -21 give 5, which
    // lies within the limits of 2 and 8.
    const double below = effects - musicLoudness(clip);
    EXPECT_GE(below, kMusicBelowEffectsDb[0]) << name;
    EXPECT_LE(below, kMusicBelowEffectsDb[1]) << name;
    // A loop that ends or starts in silence, or jumps at the seam, is heard as a gap or a click.
    const auto seam = static_cast<std::size_t>(kSeamSeconds * kRate);
    // Both ends must fit without overlapping, which takes more than 4410 frames. It also keeps
    // size() - seam below from wrapping round, as the sizes are unsigned.
    ASSERT_GT(clip.left.size(), 2 * seam) << name;
    for (const auto* channel : {&clip.left, &clip.right}) {
      EXPECT_GT(rmsDb(*channel, 0, seam), kSilenceDb) << name << " starts in silence";
      EXPECT_GT(rmsDb(*channel, channel->size() - seam, seam), kSilenceDb) << name << " ends in silence";
      // In a loop the first sample follows straight after the last, so the difference between them
      // is the jump that is heard.
      EXPECT_LT(std::abs(channel->back() - channel->front()), kSeamStep) << name << " clicks at the seam";
    }
  }
}

// The code names its clips as "Sounds/<name>" literals: each of them must be one of these files.
TEST_F(Sounds, EveryClipThatTheCodeNamesExists) {
  // Group 1 is the bare name, and group 0 keeps the quotes for the message. A name put together at
  // run time, as in "Sounds/" + name, has nothing before the closing quote and is not matched. The
  // pattern itself holds a parenthesis followed by a quote, so the raw string needs its own
  // delimiter.
  static const std::regex kNamed(R"re("Sounds/([A-Za-z0-9_]+)")re");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUELBRINE_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    // The iterators point into this string, so it is kept in a variable for the whole loop.
    const std::string code = readFile(entry.path());
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kNamed); it != std::sregex_iterator(); ++it) {
      const auto path = engine::resources::locate("Sounds/" + (*it)[1].str(), ".ogg");
      EXPECT_TRUE(path && fs::exists(*path)) << entry.path().filename() << " plays the missing " << (*it)[0];
    }
  }
}

}  // namespace
}  // namespace quelbrine
