#pragma once
// Full screen or a window: the two ways the shared screen can be shown, and the switch
// between them that the program's display requests go through.

#include <vector>

#include "platform/display_service.hpp"

namespace dv {

// What the display can do with the shared screen.
class ScreenModes {
 public:
  virtual ~ScreenModes() = default;
  // The desktop's own size in pixels, and the modes the display offers.
  virtual Size desktopSize() = 0;
  virtual std::vector<Size> modes() = 0;
  // Full screen in the display mode closest to width × height.
  virtual void fullScreen(int width, int height) = 0;
  // A normal window on the desktop's own mode (leaving full screen gives the display its
  // own mode back).
  virtual void windowed() = 0;
};

// The display as the program asks for it. Full screen, a requested size switches the
// display; in a window, it is only kept for the next switch to full screen and the display
// stays as it is (nothing switched, nothing to restore). toggle() goes between the two at
// any time: to full screen at the size last requested (640×480 before any request).
class ModeSwitch : public DisplayService {
 public:
  // Starts in a window when `windowed` (telling `modes` so at once), else full screen.
  ModeSwitch(ScreenModes& modes, bool windowed);

  Size desktopSize() override { return modes_.desktopSize(); }
  std::vector<Size> modes() override { return modes_.modes(); }
  void setSize(int width, int height) override;

  bool windowed() const { return windowed_; }
  void toggle();

 private:
  ScreenModes& modes_;
  bool windowed_;
  Size wanted_{640, 480};
};

}  // namespace dv
