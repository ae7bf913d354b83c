// dv_replay TRACK INPUT: plays TRACK headless from the key recording INPUT (the text
// itself, or @FILE to read it from FILE) and prints one JSON line per step.

#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "disk/input_file.hpp"
#include "play/replay_input.hpp"
#include "replay.hpp"
#include "startup/info_options.hpp"

namespace {

constexpr const char* kUsage =
    "usage: dv_replay TRACK INPUT\n"
    "  INPUT: one character per step, or @FILE holding them:\n"
    "    .  no key      U D L R  arrow keys   k  K (no enemies)\n"
    "    z  slash (lazy hunters)   r  R (restart)   (...) several keys before one step\n"
    "  --help, --version  show this text or the version and exit\n";

// Reads the whole recording once, only to reject a bad one before anything is printed.
void checkRecording(std::istream& in) {
  dv::ReplayInputReader reader(in);
  const auto ignore = [](int16_t) {};
  while (reader.next(ignore)) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = dv::answerInfoOption(argc, argv, "dv_replay", kUsage); status >= 0)
    return status;
  if (argc != 3) {
    std::cerr << kUsage;
    return dv::kReplayBadUsage;
  }
  const std::string input = argv[2];
  try {
    std::unique_ptr<std::istream> in;
    if (!input.empty() && input[0] == '@') {
      // Only a regular file, bounded as the game's --replay is: a device or a FIFO is
      // refused at once instead of growing or blocking.
      in = dv::openInputFile(input.substr(1));
    } else {
      in = std::make_unique<std::istringstream>(input);
    }
    // Two passes over the recording: checked whole first, then played as it is read, so
    // memory stays the same for a recording of any length.
    checkRecording(*in);
    in->clear();
    in->seekg(0);
    if (!*in) throw dv::ReplayReadError("it cannot be read a second time");
    dv::ReplayInputReader reader(*in);
    return dv::runReplay(
        argv[1],
        [&reader](const std::function<void(int16_t)>& press) { return reader.next(press); },
        std::cout);
  } catch (const dv::InputFileError& e) {
    std::cerr << "dv_replay: cannot read the input file " << input.substr(1) << ": " << e.what()
              << "\n";
    return dv::kReplayBadUsage;
  } catch (const dv::ReplayReadError& e) {
    std::cerr << "dv_replay: cannot read the input file " << input.substr(1) << ": " << e.what()
              << "\n";
    return dv::kReplayBadUsage;
  } catch (const dv::ReplayInputError& e) {
    std::cerr << "dv_replay: " << e.what() << "\n" << kUsage;
    return dv::kReplayBadUsage;
  }
}
