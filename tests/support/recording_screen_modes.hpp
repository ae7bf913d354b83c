#pragma once
// A display that records what the program asks of it.

#include <string>
#include <utility>
#include <vector>

#include "platform/screen_modes.hpp"

namespace dv {

// A display for tests: answers from its fields and records every call, in order, as
// "desktop", "modes", "set WxH" (full screen at that size) or "window".
class RecordingScreenModes : public ScreenModes {
 public:
  RecordingScreenModes(Size desktop, std::vector<Size> mode_list)
      : desktop_(desktop), modes_(std::move(mode_list)), current_(desktop) {}
  Size desktopSize() override;
  std::vector<Size> modes() override;
  void fullScreen(int width, int height) override;
  void windowed() override;

  const std::vector<std::string>& calls() const { return calls_; }
  // The display's size: the last full-screen size (the desktop's in a window).
  Size current() const { return current_; }

 private:
  Size desktop_;
  std::vector<Size> modes_;
  Size current_;
  std::vector<std::string> calls_;
};

}  // namespace dv
