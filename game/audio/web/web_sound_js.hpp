#pragma once
// The browser's side of the game's sound (web_sound.js, Web Audio): the pieces of the site's
// music list and the effects' WAV images. Sound starts at the page's first key, touch or click
// (browsers allow none before): music asked for before that starts then, from the beginning;
// an effect before that is dropped. Built only for the browser.

#include <cstdint>
#include <span>
#include <string>

#include "audio/media_engine.hpp"
#include "audio/web/web_music.hpp"

namespace dv {

class WebPiecePlayer : public PiecePlayer {
 public:
  void load(const std::string& name) override;
  void play() override;
  void stop() override;
  void prefetch(const std::string& name) override;
};

// One effect at a time, as on the desktop: a new one cuts off the one still sounding.
class WebEffectPlayer : public EffectPlayer {
 public:
  void play(std::span<const std::uint8_t> wav_image) override;
};

}  // namespace dv
