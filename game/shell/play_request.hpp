#pragma once
// The command line: `DEEP_VEIN [--window] [--play TRACK [--replay RECORDING]]`. `--window`
// plays in a normal window instead of full screen. `--play` is a test-play: one track file
// from anywhere as the only level, without the intro and the menu, optionally fed the keys
// of a recording (dv_replay's alphabet) on the game's own step timer.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace dv {

struct PlayRequest {
  std::string track;                         // absolute path; empty: the normal game
  std::vector<std::vector<int16_t>> replay;  // key codes before each step, in order
  bool windowed = false;                     // --window

  bool active() const { return !track.empty(); }
};

// Wrong arguments, an unreadable track or recording, or a recording outside the alphabet;
// what() says which, in one line.
struct PlayArgumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name, in any order. No `--play`: an inactive request. The
// track must be a readable regular file; the recording is read and checked whole here.
PlayRequest parsePlayArguments(const std::vector<std::string>& args);

}  // namespace dv
