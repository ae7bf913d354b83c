#pragma once
// Module start: the entry procedure and ProgramExit, the one way out of the program.

#include <functional>

#include "shell/api.hpp"

namespace dv {

class WindowOwner;

class Start {
 public:
  // `end_process` ends the process at once (platform endProcess in the game). Neither
  // reference is used before main() or ProgramExit() runs.
  Start(Api& api, WindowOwner& windows, std::function<void()> end_process)
      : api_(api), windows_(windows), end_process_(std::move(end_process)) {}

  // The entry procedure: records the desktop size, switches the display to 640×480 and
  // opens the intro window `splash` (created on first use).
  void main();
  // The entry procedure of a test-play: the same display switch, then the game window on
  // its one level, without the intro and the menu.
  void playMain();
  // Restores the recorded display size, then ends the process. Does not return in the game.
  void ProgramExit();

 private:
  Api& api_;
  WindowOwner& windows_;
  std::function<void()> end_process_;
};

}  // namespace dv
