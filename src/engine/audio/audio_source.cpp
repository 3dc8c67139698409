#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/device.h"
#include "engine/audio/mixer.h"

namespace engine::audio {

AudioSource::~AudioSource() {
  if (!device_) return;
  device_->forget(*this);
  device_->giveBack(channel_);
}

Device& AudioSource::device() {
  if (!device_) device_ = mixerOf(world()).device();
  return *device_;
}

void AudioSource::setClip(std::shared_ptr<const Clip> clip) {
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setClipPath(const std::string& path) { setClip(mixerOf(world()).clip(path)); }

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  applyVolume();
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  applyVolume();
}

void AudioSource::play(double delay) {
  stop();
  if (!clip_ || !device().audible()) return;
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
  if (channel_ >= 0) Mix_HaltChannel(channel_);
}

bool AudioSource::isPlaying() const { return startsIn_ >= 0 || (channel_ >= 0 && Mix_Playing(channel_) != 0); }

void AudioSource::start() {
  startsIn_ = -1;
  if (!clip_) return;
  if (channel_ < 0) channel_ = device().takeChannel();
  if (channel_ < 0) return;
  applyVolume();
  Mix_PlayChannel(channel_, clip_->chunk(), loop_ ? -1 : 0);
}

void AudioSource::applyVolume() const {
  if (channel_ < 0) return;
  const float heard = mute_ ? 0.0f : volume_;
  Mix_Volume(channel_, static_cast<int>(std::lround(heard * MIX_MAX_VOLUME)));
}

ENGINE_COMPONENT(AudioSource);

}  // namespace engine::audio
