#include "shell/start.hpp"

#include "shell/window_owner.hpp"

namespace dv {

void Start::main() {
  api_.ScreenSizeSave();
  api_.DisplayModeSet(640.0f, 480.0f);
  // The switch takes effect when the first full-screen window shows: until then the notice
  // stands on the desktop as it was.
  if (!notice_.empty() && !windows_.showNotice(notice_)) return;
  windows_.splash().open();
  windows_.renderMusicAhead();
}

void Start::playMain() {
  api_.ScreenSizeSave();
  api_.DisplayModeSet(640.0f, 480.0f);
  windows_.openGame();
}

void Start::ProgramExit() {
  api_.DisplayModeRestore();
  if (end_process_) end_process_();
}

}  // namespace dv
