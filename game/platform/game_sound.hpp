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
  // Lets the player get `file` ready ahead of its LoadSnd1, while nothing else needs the time;
  // never fails (LoadSnd1 reports as always). Players with nothing to prepare ignore it.
  virtual void renderAhead(const std::string& file) { (void)file; }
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
