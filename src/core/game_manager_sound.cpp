#include "core/game_manager.h"
#include "engine/audio/mixer.h"

namespace quelbrine {

namespace {
// The music and up to ten effects add up in one output. Each plays this much below its own level, so that the
// loudest moments of a busy fight stay below full scale, and the music keeps its place against the effects.
constexpr float kChannelVolume = 0.5f;
}  // namespace

void GameManager::makeChannels() {
  auto& music = object().add<engine::audio::AudioSource>();
  music.setLoop(true);
  music.setStreamed(true);
  music.setVolume(kChannelVolume);
  BgAudio = music;
  EffectAudios.clear();
  for (std::size_t i = 0; i < kEffectChannels; ++i) {
    auto& channel = object().addChild("EffectAudio").add<engine::audio::AudioSource>();
    channel.setVolume(kChannelVolume);
    EffectAudios.emplace_back(channel);
  }
}

void GameManager::Effect_sound(const std::string& clip, float delay) {
  if (clip.empty()) return;
  const auto sound = engine::audio::mixerOf(world()).clip(clip);
  if (!sound) return;
  // An eleventh sound at once is dropped, never queued.
  for (const auto& channel : EffectAudios)
    if (channel && !channel->isPlaying()) {
      channel->setClip(sound);
      channel->play(delay);
      return;
    }
}

void GameManager::Bg_sound(const std::string& clip) {
  if (!BgAudio) return;
  BgAudio->stop();
  BgAudio->setClipPath(clip);
  BgAudio->play();
}

}  // namespace quelbrine
