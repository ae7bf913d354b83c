#include "platform/sdl_clock.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/cursor.hpp"
#include "platform/key_map.hpp"
#include "platform/sdl_session.hpp"

namespace dv {

std::uint64_t SdlClock::now() const {
  return SDL_GetTicks64();
}

void SdlClock::waitUntil(std::uint64_t deadline, EventSource& events) {
  if (deadline == kForever) {
    events.wait(-1);
    return;
  }
  const std::uint64_t t = now();
  if (deadline <= t) {
    events.wait(0);  // no sleep, but the display's new input is read
    return;
  }
  events.wait(static_cast<int>(std::min<std::uint64_t>(deadline - t, 1u << 30)));
}

bool SdlEventSource::fetch(InputEvent& out) {
  const auto takeTranslated = [&] {
    if (translated_.empty()) return false;
    out = translated_.front();
    translated_.pop_front();
    return true;
  };
  if (takeTranslated()) return true;
  // Only what SDL has already read: reading the display costs a round of system calls, so
  // it is done once per wait (see wait()), not once per event taken.
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    if (pads_.take(e, pad_context_, translated_)) {
      if (takeTranslated()) return true;
      continue;
    }
    out = InputEvent{};
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        out.native_window = e.key.windowID;
        out.key_code = virtualKeyFromScancode(e.key.keysym.scancode);
        out.shift = shiftFromModifiers(e.key.keysym.mod);
        out.repeat = e.key.repeat != 0;
        if (out.key_code == 0) continue;
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.kind =
            e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
        out.native_window = e.button.windowID;
        out.x = e.button.x;
        out.y = e.button.y;
        out.button = e.button.button;
        out.shift = shiftFromModifiers(SDL_GetModState());
        return true;
      case SDL_MOUSEMOTION:
        out.kind = InputEvent::Kind::MouseMove;
        out.native_window = e.motion.windowID;
        out.x = e.motion.x;
        out.y = e.motion.y;
        return true;
      case SDL_WINDOWEVENT:
        out.native_window = e.window.windowID;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
            out.kind = InputEvent::Kind::Exposed;
            return true;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.kind = InputEvent::Kind::SizeChanged;
            return true;
          case SDL_WINDOWEVENT_CLOSE:
            out.kind = InputEvent::Kind::CloseRequest;
            return true;
          case SDL_WINDOWEVENT_ENTER:
            pointerEntered(e.window.windowID);
            continue;
          default:
            continue;
        }
      case SDL_QUIT:
        endIfDisplayLost();
        out.kind = InputEvent::Kind::QuitRequest;
        return true;
      default:
        continue;
    }
  }
  pads_.repeats(SDL_GetTicks64(), translated_);
  return takeTranslated();
}

bool SdlEventSource::pending() {
  if (!has_next_) has_next_ = fetch(next_);
  return has_next_;
}

bool SdlEventSource::poll(InputEvent& out) {
  if (!pending()) return false;
  out = next_;
  has_next_ = false;
  return true;
}

void SdlEventSource::wait(int timeout_ms) {
  // An event already taken from SDL is waiting; SDL's own wait reads the display and looks
  // at its queue before it sleeps.
  if (has_next_ || !translated_.empty()) return;
  if (const auto repeat = pads_.nextRepeat()) {
    const std::uint64_t now = SDL_GetTicks64();
    const int until = *repeat > now ? int(std::min<std::uint64_t>(*repeat - now, 1u << 30)) : 0;
    if (timeout_ms < 0 || until < timeout_ms) timeout_ms = until;
  }
  // Sleeps until an event, the timeout, or a termination signal (QuitSignals pushes its quit
  // request, which wakes this wait). SDL reads a gamepad only as it pumps, and while one is
  // plugged in its own wait pumps without a sleep on the display.
  if (XEventWait* sleep = SDL_NumJoysticks() > 0 ? nullptr : displaySleep()) {
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) sleep->sleep(timeout_ms);
    SDL_PumpEvents();
    return;
  }
  if (timeout_ms < 0) {
    SDL_WaitEvent(nullptr);
  } else {
    SDL_WaitEventTimeout(nullptr, timeout_ms);
  }
}

XEventWait* SdlEventSource::displaySleep() {
  if (!display_sleep_ && window_id_) {
    if (const std::uint32_t id = window_id_())
      display_sleep_ = XEventWait::of(SDL_GetWindowFromID(id));
  }
  return display_sleep_.get();
}

}  // namespace dv
