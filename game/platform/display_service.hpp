#pragma once
// The display's resolution: what the desktop is, which modes there are, and switching.

#include <vector>

#include "platform/presenter.hpp"

namespace dv {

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

}  // namespace dv
