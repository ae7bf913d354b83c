#include "shell/start.hpp"

#include <string>

#include "view/game_window.hpp"

namespace dv {

void Start::main() {
  api_.ScreenSizeSave();
  api_.DisplayModeSet(640.0f, 480.0f);
  game_.game().lvl = std::to_string(1);  // as the menu writes it
  game_.open();
}

void Start::ProgramExit() {
  api_.DisplayModeRestore();
  if (end_process_) end_process_();
}

}  // namespace dv
