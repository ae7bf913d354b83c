// dv_replay TRACK INPUT: plays TRACK headless from the key recording INPUT (the text
// itself, or @FILE to read it from FILE) and prints one JSON line per step.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "replay.hpp"
#include "replay_input.hpp"
#include "startup/info_options.hpp"

namespace {

constexpr const char* kUsage =
    "usage: dv_replay TRACK INPUT\n"
    "  INPUT: one character per step, or @FILE holding them:\n"
    "    .  no key      U D L R  arrow keys   k  K (no enemies)\n"
    "    z  slash (lazy hunters)   r  R (restart)   (...) several keys before one step\n"
    "  --help, --version  show this text or the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  if (const int status = dv::answerInfoOption(argc, argv, "dv_replay", kUsage); status >= 0)
    return status;
  if (argc != 3) {
    std::cerr << kUsage;
    return dv::kReplayBadUsage;
  }
  std::string input = argv[2];
  if (!input.empty() && input[0] == '@') {
    std::ifstream in(input.substr(1), std::ios::binary);
    if (!in) {
      std::cerr << "dv_replay: cannot read the input file " << input.substr(1) << "\n";
      return dv::kReplayBadUsage;
    }
    input.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  try {
    const auto steps = dv::parseReplayInput(input);
    return dv::runReplay(argv[1], steps, std::cout);
  } catch (const dv::ReplayInputError& e) {
    std::cerr << "dv_replay: " << e.what() << "\n" << kUsage;
    return dv::kReplayBadUsage;
  }
}
