#pragma once
// The effect player on SDL_mixer: one reserved mixer channel, so a new effect cuts off the
// one before. Each WAV image is decoded on its first play and kept for the run.

#include <map>

#include "audio/media_engine.hpp"

struct Mix_Chunk;

namespace dv {

class MixerEffects : public EffectPlayer {
 public:
  // SDL_mixer must be open; reserves its channel 0 for the effects.
  MixerEffects();
  ~MixerEffects() override;
  MixerEffects(const MixerEffects&) = delete;
  MixerEffects& operator=(const MixerEffects&) = delete;

  void play(std::span<const std::uint8_t> wav_image) override;

 private:
  std::map<const std::uint8_t*, Mix_Chunk*> chunks_;  // by image; null: cannot be decoded
};

}  // namespace dv
