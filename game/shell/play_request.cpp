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

// The path made absolute; PlayArgumentError unless it names a folder.
std::string existingFolder(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  if (st.type() == std::filesystem::file_type::not_found)
    throw PlayArgumentError("the log folder " + path + " does not exist");
  if (ec) refuse("log folder", path, ec.message());
  if (!std::filesystem::is_directory(st))
    throw PlayArgumentError("the log folder " + path + " is not a folder");
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) throw PlayArgumentError("the log folder " + path + " is not a folder");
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

// The options that take a value, and the program's options that are never one.
bool takesValue(const std::string& arg) {
  return arg == "--play" || arg == "--replay" || arg == "--log-folder";
}
bool isOption(const std::string& arg) {
  return takesValue(arg) || arg == "--window" || arg == "--help" || arg == "--version";
}

}  // namespace

void checkOptionValues(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!takesValue(args[i])) continue;
    if (i + 1 >= args.size() || args[i + 1].empty() || isOption(args[i + 1]))
      throw PlayArgumentError(
          args[i] + (args[i] == "--log-folder" ? " needs a folder name" : " needs a file name"));
    ++i;
  }
}

PlayRequest parsePlayArguments(const std::vector<std::string>& args) {
  checkOptionValues(args);
  PlayRequest request;
  std::string track, recording, log_folder;
  bool has_track = false, has_recording = false, has_log_folder = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--window") {
      if (request.windowed) throw PlayArgumentError("--window given twice");
      request.windowed = true;
      continue;
    }
    const bool is_play = arg == "--play", is_replay = arg == "--replay";
    if (!takesValue(arg)) throw PlayArgumentError("unexpected argument " + arg);
    bool& seen = is_play ? has_track : is_replay ? has_recording : has_log_folder;
    if (seen) throw PlayArgumentError(arg + " given twice");
    seen = true;
    (is_play ? track : is_replay ? recording : log_folder) = args[++i];
  }
  if (has_recording && !has_track) throw PlayArgumentError("--replay needs --play TRACK");
  if (has_log_folder && !has_track) throw PlayArgumentError("--log-folder needs --play TRACK");
  if (!has_track) return request;
  // The track is only checked here: the game window reads it through the folder.
  openChecked(track, "track", std::numeric_limits<std::uint64_t>::max());
  request.track = absolutePath(track, "track");
  if (has_recording) request.recording = openRecording(recording);
  if (has_log_folder) request.log_folder = existingFolder(log_folder);
  return request;
}

}  // namespace dv
