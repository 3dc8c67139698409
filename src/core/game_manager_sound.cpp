#include "core/game_manager.h"
#include "engine/audio/mixer.h"

namespace quelbrine {

void GameManager::makeChannels() {
  auto& music = object().add<engine::audio::AudioSource>();
  music.setLoop(true);
  music.setStreamed(true);
  BgAudio = music;
  EffectAudios.clear();
  for (std::size_t i = 0; i < kEffectChannels; ++i)
    EffectAudios.emplace_back(object().addChild("EffectAudio").add<engine::audio::AudioSource>());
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
