#include "shell/api.hpp"

#include <cfenv>
#include <cmath>

namespace dv {

void Api::ScreenSizeSave() {
  const Size desktop = display_.screen().desktopSize();
  savedScreenWidth = static_cast<float>(desktop.w);
  savedScreenHeight = static_cast<float>(desktop.h);
}

void Api::DisplayModeSet(float width, float height) {
  display_.screen().modes();  // the enumeration is always made, its result not needed
  // The default rounding mode rounds halves to even.
  std::fesetround(FE_TONEAREST);
  display_.setSize(static_cast<int>(std::lrint(width)), static_cast<int>(std::lrint(height)));
}

void Api::DisplayModeRestore() {
  DisplayModeSet(savedScreenWidth, savedScreenHeight);
}

}  // namespace dv
