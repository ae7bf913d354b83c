/*
 * Each player call passes its arguments straight to the matching function of web_sound.js; names
 * go as C strings valid only during the call.
 */
#include "audio/web/web_sound_js.hpp"

extern "C" {
// web_sound.js
void dv_music_load(const char* name);
void dv_music_play();
void dv_music_stop();
void dv_music_prefetch(const char* name);
void dv_effect_play(const std::uint8_t* bytes, std::size_t size);
}

namespace dv {

void WebPiecePlayer::load(const std::string& name) {
  dv_music_load(name.c_str());
}

void WebPiecePlayer::play() {
  dv_music_play();
}

void WebPiecePlayer::stop() {
  dv_music_stop();
}

void WebPiecePlayer::prefetch(const std::string& name) {
  dv_music_prefetch(name.c_str());
}

void WebEffectPlayer::play(std::span<const std::uint8_t> wav_image) {
  dv_effect_play(wav_image.data(), wav_image.size());
}

}  // namespace dv
