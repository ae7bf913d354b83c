#pragma once
// The command line: `deep-vein [--window] [--play TRACK [--replay RECORDING]
// [--log-folder FOLDER]]`. `--window` plays in a normal window instead of full screen.
// `--play` is a test-play: one track file from anywhere as the only level, without the intro
// and the menu, optionally fed the keys of a recording (dv_replay's alphabet) on the game's
// own step timer, and with its error reports in FOLDER/errors.log instead of the program
// folder's (a caller's scratch folder, so that a test-play leaves nothing there).

#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "play/game_error.hpp"

namespace dv {

struct PlayRequest {
  std::string track;  // absolute path; empty: the normal game
  // The recording (null: none), open, checked and at its start: read a step at a time while
  // the game plays, never held whole.
  std::shared_ptr<std::istream> recording;
  bool windowed = false;   // --window
  std::string log_folder;  // absolute: where errors.log goes; empty: the program folder
  // Why the track cannot be had (a bad level link): its every read fails with this, so the
  // game shows it as it shows a reader's error. Null: the track is read as a file.
  std::shared_ptr<const GameError> track_refused;

  bool active() const { return !track.empty(); }
};

// Wrong arguments, an unreadable track or recording, or a recording outside the alphabet;
// what() says which, in one line.
struct PlayArgumentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name, in any order. No `--play`: an inactive request. The
// track and the recording must be regular files that open (the recording at most 4 MiB): a
// FIFO or a device is refused at once, and a file that does not open is refused with the
// system's reason. The recording is read through once here, to be checked.
// An option is given its value by the next argument; an option with none (the last argument,
// an empty one, or another of the program's options, --help and --version included) is
// refused. Also checked by parsePlayArguments; run first, so that --help anywhere does not
// hide the fault.
PlayRequest parsePlayArguments(const std::vector<std::string>& args);

// Throws PlayArgumentError ("--play needs a file name") for the first option without its value.
void checkOptionValues(const std::vector<std::string>& args);

}  // namespace dv
