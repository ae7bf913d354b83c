#pragma once
// The display's resolution: what the desktop is, which modes there are, and switching.

#include <vector>

#include "platform/presenter.hpp"

namespace dv {

class Screen;

class DisplayService {
 public:
  virtual ~DisplayService() = default;
  // The desktop's own size in pixels (before the program changed anything).
  virtual Size desktopSize() = 0;
  // The modes the display offers, as sizes in pixels.
  virtual std::vector<Size> modes() = 0;
  // Puts the display at width × height pixels, or as close as it can; no result.
  virtual void setSize(int width, int height) = 0;
};

// The real display: the shared screen goes full screen in the closest mode; SDL gives the
// desktop its own mode back when the window leaves full screen or the process ends.
class SdlDisplayService : public DisplayService {
 public:
  explicit SdlDisplayService(Screen& screen) : screen_(screen) {}
  Size desktopSize() override;
  std::vector<Size> modes() override;
  void setSize(int width, int height) override;

 private:
  Screen& screen_;
};

}  // namespace dv
