#pragma once
// Whether anyone manages the windows of the display.

struct SDL_Window;

namespace dv {

// True when `window` is on an X server without a window manager (a bare or virtual X
// server): nobody there answers a request to go full screen, and SDL would wait for the
// answer each time. False on every other display, and when it cannot tell.
bool withoutWindowManager(SDL_Window* window);

}  // namespace dv
