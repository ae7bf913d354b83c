#pragma once
// A search over the rules core's states for a key recording that completes a track.
//
// One step of input at a time: no key, or one of the four arrows (never K, slash or R).
// Every step is played exactly as dv_replay plays it (the keys, one step, four motion
// ticks) on one Game loaded as dv_replay loads it; states that agree in everything the
// rules read (play/rule_state.hpp) are stored once, packed (state_codec.hpp), and are
// recognised when generated, before any is expanded. Restarts (a catch, a bomb) are
// ordinary moves of the search: they lead back to states already seen.
//
// The search is best-first on steps + weight × a lower bound of the steps still needed
// (route_bound.hpp); states from which no completion is reachable are dropped. Weight 1
// (the default) and weight 0 (breadth-first) find a shortest recording.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/track_format.hpp"
#include "play/game_error.hpp"
#include "why_unwinnable.hpp"

namespace dv {

struct SolveLimits {
  int max_steps = 1000;                 // longest recording searched
  double seconds = 60.0;                // wall-clock budget
  std::size_t max_states = 40'000'000;  // stored states
  std::size_t memory_mb = 1024;         // what the whole process may hold
  // 0: breadth-first; 1: steps + bound (shortest recording, fewest states); above 1:
  // steps + weight × bound, faster on long tracks, not always shortest.
  int weight = 1;
};

enum class SolveOutcome {
  kFound,       // `recording` completes the track
  kUnwinnable,  // every state from which a completion within max_steps could still be
                // reached was searched; none completes
  kGaveUp,      // a limit (steps, time, states, memory) cut the search short
  kLoadFailed,  // the track did not load; `load_error` says why
};

struct SolveResult {
  SolveOutcome outcome = SolveOutcome::kGaveUp;
  std::string recording;       // dv_replay's alphabet, one character per step
  std::vector<int> route;      // the player's cell (row * 16 + column) at the start of each step
  std::size_t states = 0;      // distinct states stored
  std::size_t expanded = 0;    // states whose successors were played
  std::size_t peak_bytes = 0;  // the most the search's tables held
  // The most the whole process has held so far (its peak resident set; 0 when unknown).
  std::size_t process_peak_bytes = 0;
  double seconds = 0.0;      // wall-clock time of the search
  double cpu_seconds = 0.0;  // processor time of the search
  std::string limit;         // which limit stopped a kGaveUp search
  std::optional<GameError> load_error;
  // The object layer as loaded ([row * 16 + column]); set unless the load failed.
  std::array<int16_t, kGridSide * kGridSide> objects{};
  WhyUnwinnable why;  // for kUnwinnable: why no recording completes the track
  // The level's enemies as loaded; set unless the load failed.
  int guards = 0;
  int hunters = 0;
};

SolveResult solveTrack(const std::string& track_path, const SolveLimits& limits);

}  // namespace dv
