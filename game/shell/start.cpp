#include "shell/start.hpp"

#include "format/picture_size.hpp"
#include "shell/window_owner.hpp"

namespace dv {

void Start::main() {
  api_.ScreenSizeSave();
  api_.DisplayModeSet(float(kPictureWidth), float(kPictureHeight));
  // The switch takes effect when the first full-screen window shows: until then the notice
  // stands on the desktop as it was.
  if (!notice_.empty() && !windows_.showNotice(notice_)) return;
  windows_.splash().open();
  windows_.renderMusicAhead();
}

void Start::playMain() {
  api_.ScreenSizeSave();
  api_.DisplayModeSet(float(kPictureWidth), float(kPictureHeight));
  windows_.openGame();
}

void Start::ProgramExit() {
  api_.DisplayModeRestore();
  if (end_process_) end_process_();
}

}  // namespace dv
