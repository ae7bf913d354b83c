/*
 * Builds the running program from the platform pieces and chooses the folder the windows see. A
 * test-play gets the one-track folder; when the disk cannot be written, the in-memory writes
 * folder is used; otherwise the disk folder. With a recording, the window owner calls feedReplay
 * before each step. That hands the recording's keys to the game window until the recording runs
 * out or fails, and then signals replay_ended once.
 */
#include "shell/program.hpp"

#include <cstdio>
#include <exception>

#include "play/progress_file.hpp"
#include "report/report_line.hpp"
#include "startup/program_name.hpp"

namespace dv {

// windowsFolder() reads memory_folder and play_folder. Both are declared before windows, so they
// are built by the time windows is initialised.
Program::Program(Platform p)
    : loop(p.loop),
      api(p.display),
      folder(p.folder),
      own_levels(p.own_levels),
      memory_folder(p.writes_in_memory ? std::make_unique<MemoryWritesFolder>(
                                             folder, std::vector<std::string>{kProgressFileName,
                                                                              kErrorLogName})
                                       : nullptr),
      play_folder(p.play.active() ? std::make_unique<PlayTrackFolder>(folder, p.play.track,
                                                                       p.play.track_refused)
                                  : nullptr),
      recording(std::move(p.play.recording)),
      replay(recording ? std::make_unique<ReplayInputReader>(*recording) : nullptr),
      replay_ended(std::move(p.replay_ended)),
      start(api, windows, p.end_process, std::move(p.notice)),
      windows(
          {.loop = loop,
           .screen = p.screen,
           .folder = windowsFolder(),
           .folder_path = p.play.log_folder.empty() ? p.folder : p.play.log_folder,
           .write_log = memory_folder && p.play.log_folder.empty() ? [this](const std::string& line) {
             // This writer is set only when writes are kept in memory and no log folder was given;
             // otherwise an empty function is passed. Each line is stored as a report record under
             // the program folder's errors.log path.
             memory_folder->append(folder.join(kErrorLogName), reportRecord(line));
           } : std::function<void(const std::string&)>(),
           .music = p.music,
           .effects = p.effects,
           .start = start,
           .now = p.now,
           .pictures = p.pictures,
           .single_level = play_folder != nullptr,
           .play_ended = std::move(p.play_ended),
           .before_step = replay ? [this] { feedReplay(); } : std::function<void()>(),
           .own_levels_path = p.own_levels,
           .own_levels = &own_levels}) {
  // A request to end from outside (a termination signal) leaves the orderly way.
  loop.setQuitRequestHandler([this] { start.ProgramExit(); });
}

const Folder& Program::windowsFolder() const {
  if (play_folder) return *play_folder;
  if (memory_folder) return *memory_folder;
  return folder;
}

void Program::feedReplay() {
  if (!replay) return;
  try {
    // next returns true while steps remain. Each key it reads goes to the game window as a
    // key-down with shift 0.
    if (replay->next([this](std::int16_t key) { windows.game().Form_KeyDown(key, 0); })) return;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: the recording stops here: %s\n", programName(), e.what());
  }
  // Dropping the reader makes later calls return at once, so replay_ended is called only the first
  // time the recording ends or fails.
  replay.reset();
  if (replay_ended) replay_ended();
}

}  // namespace dv
