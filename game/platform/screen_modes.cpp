/*
 * Records the wanted size and the windowed flag, and passes to ScreenModes only what the current
 * mode needs: only full screen resizes the display.
 */
#include "platform/screen_modes.hpp"

namespace dv {

ModeSwitch::ModeSwitch(ScreenModes& screen, bool windowed) : screen_(screen), windowed_(windowed) {
  if (windowed_) screen_.windowed();
}

void ModeSwitch::setSize(int width, int height) {
  wanted_ = {width, height};
  if (!windowed_) screen_.fullScreen(width, height);
}

void ModeSwitch::toggle() {
  windowed_ = !windowed_;
  if (windowed_) {
    screen_.windowed();
  } else {
    screen_.fullScreen(wanted_.w, wanted_.h);
  }
}

}  // namespace dv
