#include "shell/play_request.hpp"

#include <filesystem>
#include <limits>

#include "disk/input_file.hpp"
#include "play/replay_input.hpp"

namespace dv {
namespace {

[[noreturn]] void refuse(const char* what, const std::string& path, const std::string& why) {
  throw PlayArgumentError(std::string("cannot read the ") + what + " " + path + ": " + why);
}

// The file opened as a regular file of at most `max_bytes`; PlayArgumentError with the
// system's reason otherwise.
std::unique_ptr<std::istream> openChecked(const std::string& path, const char* what,
                                          std::uint64_t max_bytes) {
  try {
    return openInputFile(path, max_bytes);
  } catch (const InputFileError& e) {
    refuse(what, path, e.what());
  }
}

// The path made absolute.
std::string absolutePath(const std::string& path, const char* what) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) refuse(what, path, ec.message());
  return absolute.lexically_normal().string();
}

// The recording, checked whole (so a bad one is refused before any window), then rewound for
// the game to read one step at a time.
std::shared_ptr<std::istream> openRecording(const std::string& path) {
  std::shared_ptr<std::istream> in = openChecked(path, "recording", kMaxRecordingBytes);
  try {
    ReplayInputReader check(*in);
    while (check.next([](int16_t) {})) {
    }
  } catch (const ReplayInputError& e) {
    throw PlayArgumentError("the recording " + path + ": " + e.what());
  } catch (const ReplayReadError&) {
    refuse("recording", path, "a read failed");
  }
  in->clear();
  if (!in->seekg(0)) refuse("recording", path, "it cannot be read again");
  return in;
}

}  // namespace

PlayRequest parsePlayArguments(const std::vector<std::string>& args) {
  PlayRequest request;
  std::string track, recording;
  bool has_track = false, has_recording = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--window") {
      if (request.windowed) throw PlayArgumentError("--window given twice");
      request.windowed = true;
      continue;
    }
    const bool is_play = arg == "--play", is_replay = arg == "--replay";
    if (!is_play && !is_replay) throw PlayArgumentError("unexpected argument " + arg);
    bool& seen = is_play ? has_track : has_recording;
    if (seen) throw PlayArgumentError(arg + " given twice");
    if (i + 1 >= args.size() || args[i + 1].empty())
      throw PlayArgumentError(arg + " needs a file name");
    seen = true;
    (is_play ? track : recording) = args[++i];
  }
  if (has_recording && !has_track) throw PlayArgumentError("--replay needs --play TRACK");
  if (!has_track) return request;
  // The track is only checked here: the game window reads it through the folder.
  openChecked(track, "track", std::numeric_limits<std::uint64_t>::max());
  request.track = absolutePath(track, "track");
  if (has_recording) request.recording = openRecording(recording);
  return request;
}

}  // namespace dv
