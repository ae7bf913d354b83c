#pragma once
// The real clock (SDL's millisecond ticks) and SDL's event queue as an event source.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/clock.hpp"
#include "platform/event_source.hpp"
#include "platform/sdl_pads.hpp"
#include "platform/x_event_wait.hpp"

namespace dv {

class SdlClock : public Clock {
 public:
  std::uint64_t now() const override;
  void waitUntil(std::uint64_t deadline, EventSource& events) override;
};

// Turns SDL's events into InputEvents: keys by position as virtual-key codes, gamepads as
// keys (see SdlPads), mouse buttons, and the window events a window needs (uncovered,
// resized, close asked). Others are dropped. poll() and pending() take only what SDL has
// already read from the display; wait() reads it (also with a zero timeout), so a loop that
// waits between its rounds of polls sees all input.
class SdlEventSource : public EventSource {
 public:
  bool poll(InputEvent& out) override;
  bool pending() override;
  // Also wakes when a held gamepad direction is due to repeat.
  void wait(int timeout_ms) override;
  // What has the keys, asked when a gamepad button goes down (see PadContext). Unset: the
  // default context (not in play, A is Enter).
  void setPadContext(std::function<PadContext()> context) { pad_context_ = std::move(context); }
  // The SDL id of a window whose display the waits may sleep on (0 while there is none).
  // On X they then sleep on the display connection itself and read it once a wake-up
  // (x_event_wait.hpp); elsewhere, and while a gamepad is plugged in, SDL's own wait sleeps.
  void sleepOnDisplayOf(std::function<std::uint32_t()> window_id) {
    window_id_ = std::move(window_id);
  }

 private:
  bool fetch(InputEvent& out);
  // The sleep on the X display, once a window on it is known.
  XEventWait* displaySleep();
  bool has_next_ = false;
  InputEvent next_;
  SdlPads pads_;
  std::deque<InputEvent> translated_;  // gamepad key events not handed out yet
  std::function<PadContext()> pad_context_;
  std::function<std::uint32_t()> window_id_;
  std::unique_ptr<XEventWait> display_sleep_;
};

}  // namespace dv
