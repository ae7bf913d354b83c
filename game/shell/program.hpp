#pragma once
// The whole game wired together: loop, screen, display, the windows and the modules.
// The platform pieces come from outside so that tests can run the program headless.

#include <functional>
#include <string>

#include "platform/clock.hpp"
#include "platform/display_service.hpp"
#include "platform/event_loop.hpp"
#include "platform/event_source.hpp"
#include "platform/presenter.hpp"
#include "play/disk_folder.hpp"
#include "report/mistake.hpp"
#include "shell/api.hpp"
#include "shell/start.hpp"
#include "view/game_sound.hpp"
#include "view/game_window.hpp"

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
};

class Program {
 public:
  explicit Program(Platform platform);

  // Everything the program has, by the system's names.
  EventLoop loop;
  Api api;
  DiskFolder folder;
  Mistake mistake;
  GameWindow game;
  Start start;
};

}  // namespace dv
