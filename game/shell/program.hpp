#pragma once
// The whole game wired together: loop, display, the modules and the owner of the windows.
// The platform pieces come from outside so that tests can run the program headless.

#include <ctime>
#include <functional>
#include <string>

#include "platform/clock.hpp"
#include "platform/display_service.hpp"
#include "platform/event_loop.hpp"
#include "platform/event_source.hpp"
#include "platform/presenter.hpp"
#include "play/disk_folder.hpp"
#include "shell/api.hpp"
#include "shell/picture_source.hpp"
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
};

class Program {
 public:
  explicit Program(Platform platform);

  // Everything the program has, by the system's names.
  EventLoop loop;
  Api api;
  DiskFolder folder;
  Start start;
  WindowOwner windows;
};

}  // namespace dv
