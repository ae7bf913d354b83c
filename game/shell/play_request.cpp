#include "shell/play_request.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "play/replay_input.hpp"

namespace dv {
namespace {

// Longer than any recording the step limit of the solver allows (60000 steps, wrapped).
constexpr std::uintmax_t kMaxRecordingBytes = 4u << 20;

// The path made absolute; PlayArgumentError unless it names a regular file that opens.
std::string readableFile(const std::string& path, const char* what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status))
    throw PlayArgumentError(std::string("cannot read the ") + what + " " + path + ": no such file");
  if (!fs::is_regular_file(status))
    throw PlayArgumentError(std::string("cannot read the ") + what + " " + path +
                            ": not a regular file");
  if (!std::ifstream(path, std::ios::binary))
    throw PlayArgumentError(std::string("cannot read the ") + what + " " + path +
                            ": it does not open");
  const fs::path absolute = fs::absolute(path, ec);
  if (ec) throw PlayArgumentError(std::string("cannot read the ") + what + " " + path);
  return absolute.lexically_normal().string();
}

std::vector<std::vector<int16_t>> readRecording(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxRecordingBytes)
    throw PlayArgumentError("cannot read the recording " + path + ": larger than 4 MiB");
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw PlayArgumentError("cannot read the recording " + path + ": a read failed");
  try {
    return parseReplayInput(text);
  } catch (const ReplayInputError& e) {
    throw PlayArgumentError("the recording " + path + ": " + e.what());
  }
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
  request.track = readableFile(track, "track");
  if (has_recording) request.replay = readRecording(readableFile(recording, "recording"));
  return request;
}

}  // namespace dv
