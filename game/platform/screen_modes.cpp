#include "platform/screen_modes.hpp"

namespace dv {

ModeSwitch::ModeSwitch(ScreenModes& modes, bool windowed) : modes_(modes), windowed_(windowed) {
  if (windowed_) modes_.windowed();
}

void ModeSwitch::setSize(int width, int height) {
  wanted_ = {width, height};
  if (!windowed_) modes_.fullScreen(width, height);
}

void ModeSwitch::toggle() {
  windowed_ = !windowed_;
  if (windowed_) {
    modes_.windowed();
  } else {
    modes_.fullScreen(wanted_.w, wanted_.h);
  }
}

}  // namespace dv
