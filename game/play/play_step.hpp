#pragma once
// One step of play as the game window times it, for everything that plays the rules without
// the window's timers (the tools, benchmarks, fuzzers and tests).

#include <cstdint>
#include <span>

#include "play/game.hpp"

namespace dv {

// The game window's two timers.
inline constexpr std::uint32_t kStepIntervalMs = 400;    // step_Timer
inline constexpr std::uint32_t kMovingIntervalMs = 100;  // moving_Timer
static_assert(kStepIntervalMs % kMovingIntervalMs == 0,
              "a step must span a whole number of motion ticks");

// The moving_Timer ticks that fall between one step_Timer and the next.
inline constexpr int kMovingTicksPerStep = static_cast<int>(kStepIntervalMs / kMovingIntervalMs);

struct NeverStop {
  bool operator()() const { return false; }
};

// One step: `keys` pressed in order (Form_KeyDown, as the window passes them), step_Timer,
// then kMovingTicksPerStep moving_Timer ticks. `stop` is asked before step_Timer and before
// every tick; once it answers true (the host saw a failure or the level's end) the step ends
// there and nothing more is called.
template <class Stop = NeverStop>
void playStep(Game& game, std::span<const int16_t> keys, Stop stop = {}) {
  for (const int16_t key : keys) game.Form_KeyDown(key, 0);
  if (stop()) return;
  game.step_Timer();
  for (int tick = 0; tick < kMovingTicksPerStep && !stop(); ++tick) game.moving_Timer();
}

}  // namespace dv
