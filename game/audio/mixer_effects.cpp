#include "audio/mixer_effects.hpp"

#include <SDL_mixer.h>

#include <cstdio>

namespace dv {
namespace {
constexpr int kEffectChannel = 0;
// The effects sound over the music: at full volume a coal knock or the blast (peaks near full
// scale) added to the music's peaks clips. Five eighths keeps them clearly on top and clean.
constexpr int kEffectVolume = MIX_MAX_VOLUME * 5 / 8;
}  // namespace

MixerEffects::MixerEffects() {
  if (Mix_AllocateChannels(-1) < 1) Mix_AllocateChannels(1);
  Mix_ReserveChannels(1);
  Mix_Volume(kEffectChannel, kEffectVolume);
}

MixerEffects::~MixerEffects() {
  Mix_HaltChannel(kEffectChannel);
  for (auto& [image, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
}

void MixerEffects::play(std::span<const std::uint8_t> wav_image) {
  auto it = chunks_.find(wav_image.data());
  if (it == chunks_.end()) {
    SDL_RWops* rw = SDL_RWFromConstMem(wav_image.data(), static_cast<int>(wav_image.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) std::fprintf(stderr, "sound: an effect cannot be decoded: %s\n", Mix_GetError());
    it = chunks_.emplace(wav_image.data(), chunk).first;
  }
  // Playing on the busy reserved channel halts what it was playing.
  if (it->second) Mix_PlayChannel(kEffectChannel, it->second, 0);
}

}  // namespace dv
