/*
 * Asks SDL about the display that Screen reports it is on, and hands mode changes on to Screen.
 */
#include "platform/sdl_screen_modes.hpp"

#include <SDL.h>

#include "platform/screen.hpp"

namespace dv {

Size SdlScreenModes::desktopSize() {
  SDL_DisplayMode m{};
  // When SDL cannot tell, kPictureSize is returned instead.
  if (SDL_GetDesktopDisplayMode(screen_.displayIndex(), &m) != 0) return kPictureSize;
  return {m.w, m.h};
}

std::vector<Size> SdlScreenModes::modes() {
  std::vector<Size> out;
  const int display = screen_.displayIndex();
  const int n = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m{};
    // Modes that SDL fails to report are skipped.
    if (SDL_GetDisplayMode(display, i, &m) == 0) out.push_back({m.w, m.h});
  }
  return out;
}

void SdlScreenModes::fullScreen(int width, int height) {
  screen_.setDisplayMode(width, height);
}

void SdlScreenModes::windowed() {
  screen_.setWindowMode();
}

}  // namespace dv
