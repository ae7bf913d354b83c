#pragma once
// Full screen or a window: the two ways the shared screen can be shown, what the display
// offers, and the switch between the two that the program's display requests go through.

#include <vector>

#include "platform/presenter.hpp"

namespace dv {

// The display as a backend provides it for the shared screen.
class ScreenModes {
 public:
  virtual ~ScreenModes() = default;
  // The desktop's own size in pixels (before the program changed anything), on the display
  // the shared screen is on.
  virtual Size desktopSize() = 0;
  // The modes that display offers, as sizes in pixels.
  virtual std::vector<Size> modes() = 0;
  // Full screen in the display mode closest to width × height; no result.
  virtual void fullScreen(int width, int height) = 0;
  // A normal window on the desktop's own mode (leaving full screen gives the display its
  // own mode back).
  virtual void windowed() = 0;
};

// The display as the program asks for it. Full screen, a requested size switches the
// display; in a window, it is only kept for the next switch to full screen and the display
// stays as it is (nothing switched, nothing to restore). toggle() goes between the two at
// any time: to full screen at the size last requested (the picture's size before any
// request).
class ModeSwitch {
 public:
  // Starts in a window when `windowed` (telling `screen` so at once), else full screen.
  ModeSwitch(ScreenModes& screen, bool windowed);

  // What the display offers; asking it changes nothing.
  ScreenModes& screen() const { return screen_; }
  // The program's request: the display at width × height pixels, or as close as it can.
  void setSize(int width, int height);

  bool windowed() const { return windowed_; }
  void toggle();

 private:
  ScreenModes& screen_;
  bool windowed_;
  Size wanted_ = kPictureSize;
};

}  // namespace dv
