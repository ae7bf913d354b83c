#pragma once
// The whole game wired together: loop, display, the modules and the owner of the windows.
// The platform pieces come from outside so that tests can run the program headless.

#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "disk/disk_folder.hpp"
#include "disk/memory_writes_folder.hpp"
#include "platform/event_loop.hpp"
#include "platform/game_sound.hpp"
#include "platform/presenter.hpp"
#include "platform/screen_modes.hpp"
#include "play/replay_input.hpp"
#include "shell/api.hpp"
#include "shell/picture_source.hpp"
#include "shell/play_request.hpp"
#include "shell/play_track_folder.hpp"
#include "shell/start.hpp"
#include "shell/window_owner.hpp"

namespace dv {

struct Platform {
  EventLoop& loop;
  Presenter& screen;
  ModeSwitch& display;
  MusicChannel& music;   // the `music` window over the engines openAudio chose
  EffectSound& effects;  // `PlayEffect` over the same
  std::string folder;    // the program folder: tracks, packverify, errors.log
  // The folder cannot be written (a read-only copy with no per-user folder): packverify and
  // errors.log are kept in memory for the run instead.
  bool writes_in_memory = false;
  std::string notice = {};                 // shown in a dialog before the intro (empty: none)
  std::function<void()> end_process;       // ends the process at once
  std::function<std::tm()> now = nullptr;  // report time (default: local time)
  PictureSource pictures = nullptr;        // default: the embedded pictures
  PlayRequest play = {};                   // active: a test-play (start with playMain)
  // A test-play's level has ended, won (`victory`) or left, just before the program ends.
  std::function<void(bool victory)> play_ended = nullptr;
};

class Program {
 public:
  explicit Program(Platform platform);

  // Everything the program has, by the system's names.
  EventLoop& loop;
  Api api;
  DiskFolder folder;
  // The program folder with its own writes kept in memory (null unless writes_in_memory).
  std::unique_ptr<MemoryWritesFolder> memory_folder;
  // A test-play's view of the folder (null in the normal game), and the recording it plays.
  std::unique_ptr<PlayTrackFolder> play_folder;
  std::shared_ptr<std::istream> recording;    // the test-play's recording (null: none)
  std::unique_ptr<ReplayInputReader> replay;  // its steps, read one at a time
  Start start;
  WindowOwner windows;

 private:
  // The folder the windows work with: the test-play's, the memory one or the disk.
  const Folder& windowsFolder() const;
  // Hands the next step's keys of `replay` to the game window as they are read; nothing once
  // it has run out (or its file failed: said once on stderr).
  void feedReplay();
};

}  // namespace dv
