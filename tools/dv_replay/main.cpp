// dv_replay TRACK INPUT: plays TRACK headless from the key recording INPUT (the text
// itself, or @FILE to read it from FILE) and prints one JSON line per step.

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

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
      const std::string path = input.substr(1);
      std::error_code ec;
      const auto type = std::filesystem::status(path, ec).type();
      if (type == std::filesystem::file_type::directory) throw dv::ReplayReadError("a folder");
      auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
      if (!*file) throw dv::ReplayReadError("it does not open");
      if (type == std::filesystem::file_type::regular) {
        in = std::move(file);
      } else {
        // A pipe or a device cannot be read twice: it is held in memory.
        auto held = std::make_unique<std::stringstream>();
        *held << file->rdbuf();
        if (file->bad()) throw dv::ReplayReadError("a read failed");
        in = std::move(held);
      }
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
  } catch (const dv::ReplayReadError& e) {
    std::cerr << "dv_replay: cannot read the input file " << input.substr(1) << ": " << e.what()
              << "\n";
    return dv::kReplayBadUsage;
  } catch (const dv::ReplayInputError& e) {
    std::cerr << "dv_replay: " << e.what() << "\n" << kUsage;
    return dv::kReplayBadUsage;
  }
}
