#pragma once
// What the game window needs of the audio: the effects and music channel 1. The music
// window and its media player plug in here.

#include <cstdint>
#include <string>

namespace dv {

class GameSound {
 public:
  virtual ~GameSound() = default;
  virtual void PlayEffect(std::int16_t id) = 0;        // 101..106; returns at once
  virtual void LoadSnd1(const std::string& path) = 0;  // may throw GameError
  virtual void PlaySnd1() = 0;                         // may throw GameError
  virtual void StopSnd1() = 0;
};

// Plays nothing: the game runs silently (the behaviour with no audio device).
class SilentSound : public GameSound {
 public:
  void PlayEffect(std::int16_t) override {}
  void LoadSnd1(const std::string&) override {}
  void PlaySnd1() override {}
  void StopSnd1() override {}
};

}  // namespace dv
