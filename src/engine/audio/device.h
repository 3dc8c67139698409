#pragma once

#include <memory>
#include <vector>

struct _Mix_Music;

namespace engine::audio {

class AudioSource;

// The open SDL_mixer device, shared by the mixer, its clips and its sources so that whichever goes last closes it.
class Device {
 public:
  // The one open device, opened at first need and closed when its last user goes. A device that cannot be opened
  // is a silent one.
  static std::shared_ptr<Device> shared();

  Device();
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool audible() const { return audible_; }

  int takeChannel();
  void giveBack(int channel);

  // There is one music stream: a source that starts it takes it from whichever source had it.
  void playMusic(const AudioSource& source, _Mix_Music* music, bool loop, int volume);
  bool playsMusic(const AudioSource& source) const;
  void setMusicVolume(const AudioSource& source, int volume);
  void stopMusic(const AudioSource& source);

  void startLater(AudioSource& source);
  void forget(AudioSource& source);
  void update(double realSeconds);

 private:
  bool audible_;
  int channels_ = 0;
  std::vector<int> freeChannels_;
  std::vector<AudioSource*> waiting_;
  const AudioSource* musicOwner_ = nullptr;
};

}  // namespace engine::audio
