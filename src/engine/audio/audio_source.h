#pragma once

#include <memory>

namespace engine::audio {

class Clip;
class Device;
class Mixer;

// Plays one clip at a time on a channel of its own: the music and every effect channel are sources.
class AudioSource {
 public:
  explicit AudioSource(Mixer& mixer);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void setClip(std::shared_ptr<const Clip> clip);
  const std::shared_ptr<const Clip>& clip() const { return clip_; }

  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  // A muted source goes on playing unheard, so unmuting picks it up where it is.
  void setMute(bool mute);
  bool mute() const { return mute_; }

  void setVolume(float volume);  // 0..1
  float volume() const { return volume_; }

  // Starts the clip from its beginning after `delay` real seconds; a source waiting to start counts as playing.
  void play(double delay = 0);
  void stop();
  bool isPlaying() const;

 private:
  friend class Device;
  void start();
  void applyVolume() const;

  std::shared_ptr<Device> device_;
  std::shared_ptr<const Clip> clip_;
  bool loop_ = false, mute_ = false;
  float volume_ = 1;
  int channel_ = -1;
  double startsIn_ = -1;  // seconds until a delayed start; negative: none pending
};

}  // namespace engine::audio
