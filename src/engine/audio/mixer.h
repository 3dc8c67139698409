#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/resource_folder.h"

struct Mix_Chunk;

namespace engine {
class World;
}

namespace engine::audio {

class Device;

// A sound loaded into memory, shared by every source that plays it.
class Clip {
 public:
  Clip(std::shared_ptr<Device> device, Mix_Chunk* chunk);
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  double seconds() const;
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  std::shared_ptr<Device> device_;  // the chunk is freed while the device is still open
  Mix_Chunk* chunk_;
};

// The audio device and the clips loaded for it. Without a device (none present, or SDL_AUDIODRIVER names one
// that fails) the game runs silent: clips load as nothing and sources play nothing.
class Mixer {
 public:
  explicit Mixer(ResourceFolder folder);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool audible() const;

  // `Sounds/coin`: loaded once and kept; null for a missing, unreadable or unsafe path, or without a device.
  std::shared_ptr<const Clip> clip(std::string_view path);

  // Starts the sources whose delay has run out; the world calls it every frame with the real time that passed.
  void update(double realSeconds);

  const std::shared_ptr<Device>& device() const { return device_; }

 private:
  ResourceFolder folder_;
  std::shared_ptr<Device> device_;
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;  // null: known to be missing
};

// A world's mixer, with the resources beside the program unless another one was attached first.
Mixer& mixerOf(World& world);
Mixer& attachMixer(World& world, ResourceFolder folder);

}  // namespace engine::audio
