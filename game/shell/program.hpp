#pragma once
// The whole game wired together: loop, display, the modules and the owner of the windows.
// The platform pieces come from outside so that tests can run the program headless.

#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "audio/effects.hpp"
#include "audio/media_engine.hpp"
#include "audio/music.hpp"
#include "disk/disk_folder.hpp"
#include "platform/clock.hpp"
#include "platform/display_service.hpp"
#include "platform/event_loop.hpp"
#include "platform/event_source.hpp"
#include "platform/presenter.hpp"
#include "shell/api.hpp"
#include "shell/picture_source.hpp"
#include "shell/play_request.hpp"
#include "shell/play_track_folder.hpp"
#include "shell/program_sound.hpp"
#include "shell/start.hpp"
#include "shell/window_owner.hpp"
#include "view/game_sound.hpp"

namespace dv {

struct Platform {
  Clock& clock;
  EventSource& events;
  Presenter& screen;
  DisplayService& display;
  GameSound& sound;
  std::string folder;                      // the program folder: tracks, packverify, errors.log
  std::function<void()> end_process;       // ends the process at once
  std::function<std::tm()> now = nullptr;  // report time (default: local time)
  PictureSource pictures = nullptr;        // default: the embedded pictures
  PlayRequest play = {};                   // active: a test-play (start with playMain)
  // When given, the `music` window and `PlayEffect` over these engines play the sound and
  // `sound` is not used.
  const AudioEngines* audio = nullptr;
};

class Program {
 public:
  explicit Program(Platform platform);

  // Everything the program has, by the system's names.
  EventLoop loop;
  Api api;
  DiskFolder folder;
  // A test-play's view of the folder (null in the normal game), and the recording it plays.
  std::unique_ptr<PlayTrackFolder> play_folder;
  std::vector<std::vector<int16_t>> replay;
  std::size_t replay_next = 0;  // the step of `replay` fed next
  Start start;
  // The `music` window and module API's `PlayEffect`; present when the platform gave engines.
  std::unique_ptr<Music> music;
  std::unique_ptr<Effects> effects;
  std::unique_ptr<ProgramSound> program_sound;
  WindowOwner windows;

 private:
  // Hands the next step's keys of `replay` to the game window; nothing once it has run out.
  void feedReplay();
};

}  // namespace dv
