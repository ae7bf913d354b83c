#pragma once
// The real display for the shared screen: full screen in the closest mode, or a normal
// window. Sizes and modes are those of the display the window is on. SDL gives the desktop its own
// mode back when the window leaves full screen or the process ends.

#include "platform/screen_modes.hpp"

namespace dv {

class Screen;

class SdlScreenModes : public ScreenModes {
 public:
  explicit SdlScreenModes(Screen& screen) : screen_(screen) {}
  Size desktopSize() override;
  std::vector<Size> modes() override;
  void fullScreen(int width, int height) override;
  void windowed() override;

 private:
  Screen& screen_;
};

}  // namespace dv
