#pragma once
// The page has one display mode: itself. The picture is 640×480 and the page scales it.

#include "platform/screen_modes.hpp"

namespace dv {

class WebScreenModes : public ScreenModes {
 public:
  Size desktopSize() override { return kPictureSize; }
  std::vector<Size> modes() override { return {kPictureSize}; }
  void fullScreen(int, int) override {}
  void windowed() override {}
};

}  // namespace dv
