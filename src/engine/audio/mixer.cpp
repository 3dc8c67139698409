#include "engine/audio/mixer.h"

#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <filesystem>

#include "engine/audio/device.h"
#include "engine/resources/paths.h"
#include "engine/scene/world.h"

namespace engine::audio {
namespace {

// Delayed sounds start after the frame's other stages.
constexpr int kAudioStage = 900;

}  // namespace

Clip::Clip(std::shared_ptr<Device> device, Mix_Chunk* chunk) : device_(std::move(device)), chunk_(chunk) {}

// Freeing a chunk also halts every channel that still plays it.
Clip::~Clip() { Mix_FreeChunk(chunk_); }

double Clip::seconds() const {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate == 0 || channels == 0) return 0;
  const double bytesPerFrame = static_cast<double>(SDL_AUDIO_BITSIZE(format)) / 8 * channels;
  return static_cast<double>(chunk_->alen) / bytesPerFrame / rate;
}

Stream::Stream(std::shared_ptr<Device> device, Mix_Music* music) : device_(std::move(device)), music_(music) {}

// Freeing the music that plays halts it first.
Stream::~Stream() { Mix_FreeMusic(music_); }

Mixer::Mixer() : device_(Device::shared()) {}

Mixer::~Mixer() = default;

bool Mixer::audible() const { return device_->audible(); }

template <typename Loaded, typename Load>
std::shared_ptr<const Loaded> Mixer::find(std::map<std::string, std::shared_ptr<const Loaded>, std::less<>>& known,
                                          std::string_view path, Load load) {
  if (!audible()) return nullptr;
  if (const auto found = known.find(path); found != known.end()) return found->second;

  std::shared_ptr<const Loaded> loaded;
  if (const auto file = resources::locate(path, kClipExtension)) {
    if (auto* sound = load(file->c_str())) {
      loaded = std::make_shared<Loaded>(device_, sound);
    } else {
      spdlog::warn("sound {}: {} does not load ({})", path, file->string(), Mix_GetError());
      // A file that is there but did not decode (seen now and then on a busy machine) is tried again the next
      // time it is played, rather than leave that sound out for the rest of the run.
      std::error_code missing;
      if (std::filesystem::is_regular_file(*file, missing)) return nullptr;
    }
  } else {
    spdlog::warn("sound {}: the path leaves the resource folder", path);
  }
  known.emplace(std::string(path), loaded);
  return loaded;
}

std::shared_ptr<const Clip> Mixer::clip(std::string_view path) {
  return find(clips_, path, [](const char* file) { return Mix_LoadWAV(file); });
}

std::shared_ptr<const Stream> Mixer::stream(std::string_view path) {
  return find(streams_, path, [](const char* file) { return Mix_LoadMUS(file); });
}

void Mixer::update(double realSeconds) { device_->update(realSeconds); }

Mixer& mixerOf(World& world) {
  if (Mixer* mixer = world.system<Mixer>()) return *mixer;
  Mixer& mixer = world.attach(std::make_unique<Mixer>());
  world.addFrameStage(kAudioStage, [&world, &mixer] { mixer.update(world.frameSeconds()); });
  return mixer;
}

}  // namespace engine::audio
