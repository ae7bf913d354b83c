/*
 * Answers display queries from stored fields and logs every call in order; setSize only remembers
 * the requested size as current.
 */
#include "support/recording_display_service.hpp"

namespace dv {

Size RecordingDisplayService::desktopSize() {
  calls_.push_back("desktop");
  return desktop_;
}

std::vector<Size> RecordingDisplayService::modes() {
  calls_.push_back("modes");
  return modes_;
}

void RecordingDisplayService::setSize(int width, int height) {
  calls_.push_back("set " + std::to_string(width) + "x" + std::to_string(height));
  current_ = {width, height};
}

}  // namespace dv
