#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace engine::audio {

class Clip;
class Device;
class Stream;

// Plays one clip at a time on a channel of its own: the music and every effect channel are sources. It stops when
// it is disabled, as its object is deactivated or destroyed. A streamed source (the music) reads its clip from the
// file as it plays, on the one music stream.
class AudioSource final : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  static void describe(ComponentClass<AudioSource> c) {
    c.field("clip", &AudioSource::setClipPath)
        .field("loop", &AudioSource::setLoop)
        .field("mute", &AudioSource::setMute)
        .field("volume", &AudioSource::setVolume)
        .field("stream", &AudioSource::setStreamed);
  }

  void setClip(std::shared_ptr<const Clip> clip);
  void setClipPath(const std::string& path);                 // "Sounds/coin"; a missing clip plays nothing
  const std::string& clipPath() const { return clipPath_; }  // the path last given, "" after setClip
  const std::shared_ptr<const Clip>& clip() const { return clip_; }
  // Set before the clip: from then on a clip path opens a stream.
  void setStreamed(bool streamed) { streamed_ = streamed; }
  bool streamed() const { return streamed_; }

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

 protected:
  void onDisable() override { stop(); }

 private:
  friend class Device;
  Device& device();
  void start();
  void applyVolume() const;
  int heardVolume() const;

  std::shared_ptr<Device> device_;  // taken at first use
  std::shared_ptr<const Clip> clip_;
  std::shared_ptr<const Stream> stream_;
  std::string clipPath_;
  bool loop_ = false, mute_ = false, streamed_ = false;
  float volume_ = 1;
  int channel_ = -1;
  double startsIn_ = -1;  // seconds until a delayed start; negative: none pending
};

}  // namespace engine::audio
