#pragma once
// What the windows call for sound, served by the `music` window (channel 1) and `PlayEffect`.

#include "audio/effects.hpp"
#include "audio/music.hpp"
#include "view/game_sound.hpp"

namespace dv {

class ProgramSound : public GameSound {
 public:
  ProgramSound(Music& music, Effects& effects) : music_(music), effects_(effects) {}
  void PlayEffect(std::int16_t id) override { effects_.PlayEffect(id); }
  void LoadSnd1(const std::string& path) override { music_.LoadSnd1(path); }
  void PlaySnd1() override { music_.PlaySnd1(); }
  void StopSnd1() override { music_.StopSnd1(); }

 private:
  Music& music_;
  Effects& effects_;
};

}  // namespace dv
