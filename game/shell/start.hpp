#pragma once
// Module start: the entry procedure and ProgramExit, the one way out of the program.

#include <functional>

#include "shell/api.hpp"

namespace dv {

class GameWindow;

class Start {
 public:
  // `end_process` ends the process at once (platform endProcess in the game).
  Start(Api& api, GameWindow& game, std::function<void()> end_process)
      : api_(api), game_(game), end_process_(std::move(end_process)) {}

  // The entry procedure: records the desktop size, switches the display to 640×480 and
  // opens the game window on level 1 (the first screen until the menu exists).
  void main();
  // Restores the recorded display size, then ends the process. Does not return in the game.
  void ProgramExit();

 private:
  Api& api_;
  GameWindow& game_;
  std::function<void()> end_process_;
};

}  // namespace dv
