#pragma once
// Sound for tests of windows that do not listen: plays nothing and never fails.

#include <cstdint>
#include <string>

#include "platform/game_sound.hpp"

namespace dv {

class SilentSound : public MusicChannel, public EffectSound {
 public:
  void PlayEffect(std::int16_t) override {}
  void LoadSnd1(const std::string&) override {}
  void PlaySnd1() override {}
  void StopSnd1() override {}
};

}  // namespace dv
