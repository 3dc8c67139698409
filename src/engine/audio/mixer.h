#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {
class World;
}

namespace engine::audio {

class Device;

// What a clip's path names in the content folder: `Sounds/coin` is Sounds/coin.ogg.
inline constexpr std::string_view kClipExtension = ".ogg";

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

// A long sound, the music, read from its file while it plays: it costs neither the time to decode it whole when a
// scene starts nor the memory to hold it.
class Stream {
 public:
  Stream(std::shared_ptr<Device> device, _Mix_Music* music);
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  _Mix_Music* music() const { return music_; }

 private:
  std::shared_ptr<Device> device_;  // the music is freed while the device is still open
  _Mix_Music* music_;
};

// The audio device and the clips loaded for it. Without a device (none present, or SDL_AUDIODRIVER names one
// that fails) the game runs silent: clips load as nothing and sources play nothing.
class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool audible() const;

  // `Sounds/coin` (resources/Sounds/coin.ogg): loaded once and kept; null for a missing, unreadable or unsafe
  // path, or without a device.
  std::shared_ptr<const Clip> clip(std::string_view path);
  // The same file opened to be streamed, on the same terms.
  std::shared_ptr<const Stream> stream(std::string_view path);

  // Starts the sources whose delay has run out; the world calls it every frame with the real time that passed.
  void update(double realSeconds);

  const std::shared_ptr<Device>& device() const { return device_; }

 private:
  template <typename Loaded, typename Load>
  std::shared_ptr<const Loaded> find(std::map<std::string, std::shared_ptr<const Loaded>, std::less<>>& known,
                                     std::string_view path, Load load);

  std::shared_ptr<Device> device_;
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;  // null: known to be missing
  std::map<std::string, std::shared_ptr<const Stream>, std::less<>> streams_;
};

// A world's mixer, made at first use with its frame stage, which starts delayed sources.
Mixer& mixerOf(World& world);

}  // namespace engine::audio
