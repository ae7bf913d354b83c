#pragma once
// A search over the rules core's states for a key recording that completes a track.
//
// One step of input at a time: no key, or one of the four arrows (never K, slash or R).
// Every step is played exactly as dv_replay plays it (the keys, one step, four motion
// ticks) on one Game loaded as dv_replay loads it; states that agree in everything the
// rules read (play/rule_state.hpp) are searched once. Restarts (a catch, a bomb) are
// ordinary moves of the search: they lead back to states already seen.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "play/game_error.hpp"

namespace dv {

struct SolveLimits {
  int max_steps = 1000;                 // longest recording searched
  double seconds = 60.0;                // wall-clock budget
  std::size_t max_states = 40'000'000;  // stored states (about 40 bytes each plus the key)
  // 0: breadth-first, the recording found is a shortest one. Above 0: best-first on
  // steps + weight * (gold and coal still to take); finds long tracks faster, not
  // always the shortest recording.
  int weight = 0;
};

enum class SolveOutcome {
  kFound,       // `recording` completes the track
  kUnwinnable,  // every state reachable within max_steps searched, none completes
  kGaveUp,      // a limit (steps, time, states) cut the search short
  kLoadFailed,  // the track did not load; `load_error` says why
};

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::kGaveUp;
  std::string recording;     // dv_replay's alphabet, one character per step
  std::size_t states = 0;    // distinct states stored
  std::size_t expanded = 0;  // states whose successors were played
  double seconds = 0.0;      // wall-clock time of the search
  double cpu_seconds = 0.0;  // processor time of the search
  std::string limit;         // which limit stopped a kGaveUp search
  std::optional<GameError> load_error;
};

SolveResult solveTrack(const std::string& track_path, const SolveLimits& limits);

}  // namespace dv
