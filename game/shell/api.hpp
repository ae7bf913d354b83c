#pragma once
// Module API, display side: recording the desktop's size and switching the display mode.
// (The blit routines of the same module are in view/api_blit.hpp.)

#include "platform/screen_modes.hpp"

namespace dv {

class Api {
 public:
  explicit Api(ModeSwitch& display) : display_(display) {}

  // The desktop's size in pixels, written once at start-up by ScreenSizeSave and read by
  // DisplayModeRestore.
  float savedScreenWidth = 0.0f;
  float savedScreenHeight = 0.0f;

  // Records the desktop's size in pixels.
  void ScreenSizeSave();
  // Lists the display's modes, then sets width × height, each rounded to the nearest whole
  // pixel (halves to even). The result is not examined.
  void DisplayModeSet(float width, float height);
  // DisplayModeSet(savedScreenWidth, savedScreenHeight).
  void DisplayModeRestore();

 private:
  ModeSwitch& display_;
};

}  // namespace dv
