/*
 * Answers screen queries from stored fields and logs every call in order; fullScreen keeps its
 * size as current.
 */
#include "support/recording_screen_modes.hpp"

namespace dv {

Size RecordingScreenModes::desktopSize() {
  calls_.push_back("desktop");
  return desktop_;
}

std::vector<Size> RecordingScreenModes::modes() {
  calls_.push_back("modes");
  return modes_;
}

void RecordingScreenModes::fullScreen(int width, int height) {
  calls_.push_back("set " + std::to_string(width) + "x" + std::to_string(height));
  current_ = {width, height};
}

void RecordingScreenModes::windowed() {
  calls_.push_back("window");
  // In a window the display stays at desktop size, so current() reports the desktop.
  current_ = desktop_;
}

}  // namespace dv
