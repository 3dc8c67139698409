/*
 * Plays a source's sound either as a loaded clip on a mixer channel of its own or as a stream on
 * the device's single music line, holding at most one of the two. play() starts it at once or
 * leaves the source on the device's waiting list, from which the device calls start() when the
 * delay has run out. The device is taken at first need; the channel is taken at the first start of
 * a clip and kept until the source is destroyed.
 */
#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/device.h"
#include "engine/audio/mixer.h"

namespace engine::audio {

AudioSource::~AudioSource() {
  if (!device_) return;
  // The device keeps plain pointers to waiting sources and to the music's owner, so both must be
  // cleared before this object goes.
  device_->forget(*this);
  device_->stopMusic(*this);
  device_->giveBack(channel_);
}

Device& AudioSource::device() {
  if (!device_) device_ = mixerOf(world()).device();
  return *device_;
}

void AudioSource::setClip(std::shared_ptr<const Clip> clip) {
  clipPath_.clear();
  // Setting the clip already held leaves it playing.
  if (clip == clip_ && !stream_) return;
  stop();
  clip_ = std::move(clip);
  stream_.reset();
}

void AudioSource::setClipPath(const std::string& path) {
  if (!streamed_) {
    setClip(mixerOf(world()).clip(path));
    // setClip() clears the path, so it is stored only afterwards.
    clipPath_ = path;
    return;
  }
  clipPath_ = path;
  std::shared_ptr<const Stream> stream = mixerOf(world()).stream(path);
  if (stream == stream_ && !clip_) return;
  stop();
  stream_ = std::move(stream);
  clip_.reset();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  applyVolume();
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyVolume();
}

void AudioSource::play(double delay) {
  // Stopping first also cancels a delayed start still pending, so the newest call wins.
  stop();
  if (!(clip_ || stream_) || !device().audible()) return;
  if (delay > 0) {
    startsIn_ = delay;
    device().startLater(*this);
  } else {
    start();
  }
}

void AudioSource::stop() {
  startsIn_ = -1;
  if (!device_) return;
  device_->forget(*this);
  device_->stopMusic(*this);
  if (channel_ >= 0) Mix_HaltChannel(channel_);
}

bool AudioSource::isPlaying() const {
  if (startsIn_ >= 0) return true;
  if (stream_) return device_ && device_->playsMusic(*this);
  return channel_ >= 0 && Mix_Playing(channel_) != 0;
}

void AudioSource::start() {
  startsIn_ = -1;
  if (stream_) {
    device().playMusic(*this, stream_->music(), loop_, heardVolume());
    return;
  }
  if (!clip_) return;
  if (channel_ < 0) channel_ = device().takeChannel();
  if (channel_ < 0) return;
  // Volume belongs to the channel, and a reused one still has its last holder's, so it is set
  // before the sound starts.
  applyVolume();
  Mix_PlayChannel(channel_, clip_->chunk(), loop_ ? -1 : 0);
}

int AudioSource::heardVolume() const {
  // A volume of 0.5 gives 64 of SDL_mixer's 128.
  return static_cast<int>(std::lround((mute_ ? 0.0f : volume_) * MIX_MAX_VOLUME));
}

void AudioSource::applyVolume() const {
  if (stream_ && device_) device_->setMusicVolume(*this, heardVolume());
  if (channel_ >= 0) Mix_Volume(channel_, heardVolume());
}

ENGINE_COMPONENT(AudioSource);

}  // namespace engine::audio
