#pragma once
// The main thread's sleep on the X display connection. SDL's own event wait reads the
// connection three times over on every wake-up, a dozen system calls for one timer tick;
// this sleep reads nothing: it looks at what Xlib has already read, then sleeps on the
// connection and the main thread's wake-up (wake_up.hpp). The caller then reads the display
// once, with SDL_PumpEvents.
//
// Main thread only, the thread that runs SDL's video; valid while SDL's video runs.

#include <memory>

struct SDL_Window;
struct _XDisplay;

namespace dv {

class XEventWait {
 public:
  // The sleep on `window`'s display, or null when the window is not on X (or null).
  static std::unique_ptr<XEventWait> of(SDL_Window* window);
  explicit XEventWait(_XDisplay* display) : display_(display) {}

  // Sends what Xlib holds for the server, then returns at once when Xlib has already read
  // events nobody took; else returns when the connection has input, a wake-up is pending, or
  // `timeout_ms` has passed (negative: no timeout). Takes the wake-ups it woke for.
  void sleep(int timeout_ms);

 private:
  _XDisplay* display_;
};

}  // namespace dv
