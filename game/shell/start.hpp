#pragma once
// Module start: the entry procedure and ProgramExit, the one way out of the program.

#include <functional>
#include <string>

#include "shell/api.hpp"

namespace dv {

class WindowOwner;

class Start {
 public:
  // `end_process` ends the process at once (platform endProcess in the game). Neither
  // reference is used before main() or ProgramExit() runs.
  // `notice`: a message for the user shown before the intro (empty: none).
  Start(Api& api, WindowOwner& windows, std::function<void()> end_process, std::string notice = {})
      : api_(api),
        windows_(windows),
        end_process_(std::move(end_process)),
        notice_(std::move(notice)) {}

  // The entry procedure: records the desktop size, switches the display to 640×480 and
  // opens the intro window `splash` (created on first use). A notice is shown first, in a
  // dialog of its own on the desktop, and the intro follows when it is closed.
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
  std::string notice_;
};

}  // namespace dv
