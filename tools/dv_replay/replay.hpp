#pragma once
// Plays one track headless from a key recording and prints the JSON lines of the run.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace dv {

// Exit codes of dv_replay.
inline constexpr int kReplayOk = 0;
inline constexpr int kReplayBadUsage = 2;  // wrong arguments, unreadable @file, bad input
inline constexpr int kReplayFailure = 3;   // the game reported a failure (error line)

// Loads `track_path` as the game window's start-up loads it (the track's folder, the
// track the only one listed, level 1, nothing written) and plays `steps` (key codes per
// step). Per step: the keys, one step, four motion ticks, one line. Ends with the result
// line, or with the error line when the game reports a failure. Returns the exit code.
int runReplay(const std::string& track_path, const std::vector<std::vector<int16_t>>& steps,
              std::ostream& out);

// Presses, through `press`, the keys of the next step in order; false when no step is left.
using ReplayStepSource = std::function<bool(const std::function<void(int16_t)>& press)>;

// runReplay with the steps taken one at a time from `next_step`, so a recording of any
// length is played in constant memory. Exceptions from `next_step` pass through.
int runReplay(const std::string& track_path, const ReplayStepSource& next_step, std::ostream& out);

}  // namespace dv
