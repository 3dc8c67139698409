#include "engine/audio/mixer.h"

#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include "engine/audio/device.h"
#include "engine/resources/paths.h"
#include "engine/scene/world.h"

namespace engine::audio {
namespace {

constexpr std::string_view kClipExtension = ".ogg";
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

Mixer::Mixer() : device_(Device::shared()) {}

Mixer::~Mixer() = default;

bool Mixer::audible() const { return device_->audible(); }

std::shared_ptr<const Clip> Mixer::clip(std::string_view path) {
  if (!audible()) return nullptr;
  if (const auto known = clips_.find(path); known != clips_.end()) return known->second;

  std::shared_ptr<const Clip> loaded;
  if (const auto file = resources::locate(path, kClipExtension)) {
    if (Mix_Chunk* chunk = Mix_LoadWAV(file->c_str()))
      loaded = std::make_shared<Clip>(device_, chunk);
    else
      spdlog::warn("sound {}: {} does not load ({})", path, file->string(), Mix_GetError());
  } else {
    spdlog::warn("sound {}: the path leaves the resource folder", path);
  }
  clips_.emplace(std::string(path), loaded);
  return loaded;
}

void Mixer::update(double realSeconds) { device_->update(realSeconds); }

Mixer& mixerOf(World& world) {
  if (Mixer* mixer = world.system<Mixer>()) return *mixer;
  Mixer& mixer = world.attach(std::make_unique<Mixer>());
  world.addFrameStage(kAudioStage, [&world, &mixer] { mixer.update(world.frameSeconds()); });
  return mixer;
}

}  // namespace engine::audio
