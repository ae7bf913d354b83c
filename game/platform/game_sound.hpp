#pragma once
// What the windows call for sound. The audio library implements both (the `music` window and
// module API's `PlayEffect`); the windows see only these, and tests put fakes in their place.

#include <cstdint>
#include <string>

namespace dv {

// Music channel 1 of the `music` window.
class MusicChannel {
 public:
  virtual ~MusicChannel() = default;
  virtual void LoadSnd1(const std::string& file) = 0;  // full path; may throw GameError
  virtual void PlaySnd1() = 0;  // from the start, looping; may throw GameError
  virtual void StopSnd1() = 0;
};

// `PlayEffect` of module API.
class EffectSound {
 public:
  virtual ~EffectSound() = default;
  // 101..106: starts the effect and returns at once, running no waiting events; an id with
  // no embedded sound throws GameError.
  virtual void PlayEffect(std::int16_t id) = 0;
};

}  // namespace dv
