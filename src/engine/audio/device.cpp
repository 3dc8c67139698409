/*
 * Opens the sound output and shares it out among sources: numbered effect channels, one music line
 * with a single owner, and a list of sources waiting for a delayed start. If opening fails, the
 * device still exists but hands out channel -1 and ignores requests to play music. Waiting sources
 * and the music's owner are held as plain pointers, so a source must call forget() and stopMusic()
 * before it is destroyed.
 */
#include "engine/audio/device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/audio/audio_source.h"

namespace engine::audio {
namespace {

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 1024;

bool openMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::info("no audio device ({}): the game runs silent", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
    spdlog::info("the audio device did not open ({}): the game runs silent", Mix_GetError());
    // A failed open undoes the steps before it, since the destructor closes nothing on a silent
    // device.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Channels are handed out to sources one by one.
  Mix_AllocateChannels(0);
  return true;
}

}  // namespace

std::shared_ptr<Device> Device::shared() {
  // The weak pointer finds the open device without keeping it open; once the last user has gone,
  // lock() gives null and the next call opens a new one.
  static std::weak_ptr<Device> open;
  std::shared_ptr<Device> device = open.lock();
  if (!device) open = device = std::make_shared<Device>();
  return device;
}

Device::Device() : audible_(openMixer()) {}

Device::~Device() {
  if (!audible_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int Device::takeChannel() {
  if (!audible_) return -1;
  if (!freeChannels_.empty()) {
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
  }
  // The call sets the total, not an increase: with 3 channels it asks for 4 and hands out number
  // 3, the new last one.
  Mix_AllocateChannels(channels_ + 1);
  return channels_++;
}

void Device::giveBack(int channel) {
  if (channel < 0) return;
  // Halted before it joins the free list, so the next holder gets a silent channel.
  Mix_HaltChannel(channel);
  freeChannels_.push_back(channel);
}

void Device::playMusic(const AudioSource& source, Mix_Music* music, bool loop, int volume) {
  if (!audible_) return;
  musicOwner_ = &source;
  Mix_VolumeMusic(volume);
  Mix_PlayMusic(music, loop ? -1 : 0);
}

bool Device::playsMusic(const AudioSource& source) const { return musicOwner_ == &source && Mix_PlayingMusic() != 0; }

void Device::setMusicVolume(const AudioSource& source, int volume) {
  // A source that has lost the music line must not change the volume of the one that took it.
  if (musicOwner_ == &source) Mix_VolumeMusic(volume);
}

void Device::stopMusic(const AudioSource& source) {
  if (musicOwner_ != &source) return;
  musicOwner_ = nullptr;
  Mix_HaltMusic();
}

void Device::startLater(AudioSource& source) {
  if (std::find(waiting_.begin(), waiting_.end(), &source) == waiting_.end()) waiting_.push_back(&source);
}

void Device::forget(AudioSource& source) { std::erase(waiting_, &source); }

void Device::update(double realSeconds) {
  // Starting a source takes it off the list, so walk a copy.
  const std::vector<AudioSource*> waiting = waiting_;
  for (AudioSource* source : waiting) {
    // A delay of 0.05 with frames of 0.02 seconds goes to 0.03, 0.01 and -0.01, so the sound
    // starts in the third frame.
    source->startsIn_ -= realSeconds;
    if (source->startsIn_ <= 0) {
      forget(*source);
      source->start();
    }
  }
}

}  // namespace engine::audio
