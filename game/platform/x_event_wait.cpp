#include "platform/x_event_wait.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "platform/wake_up.hpp"

namespace dv {

std::unique_ptr<XEventWait> XEventWait::of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr)
    return nullptr;
  return std::make_unique<XEventWait>(info.info.x11.display);
}

void XEventWait::sleep(int timeout_ms) {
  XFlush(display_);
  // A reply waited for since the last read (a present's sync) may have brought events with
  // it; they are in Xlib's queue, and the connection may have nothing more to say.
  if (XEventsQueued(display_, QueuedAlready) > 0) return;
  pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {mainThreadWakeFd(), POLLIN, 0}};
  // Interrupted, it returns early, as any wait may: the loop works out its timeout again.
  if (poll(fds, 2, timeout_ms) > 0 && (fds[1].revents & POLLIN) != 0) takeMainThreadWakeUps();
}

}  // namespace dv
