#pragma once
// The real clock (SDL's millisecond ticks) and SDL's event queue as an event source.

#include "platform/clock.hpp"
#include "platform/event_source.hpp"

namespace dv {

class SdlClock : public Clock {
 public:
  std::uint64_t now() const override;
  void waitUntil(std::uint64_t deadline, EventSource& events) override;
};

// Turns SDL's events into InputEvents: keys by position as virtual-key codes, mouse buttons,
// and the window events a window needs (uncovered, resized, close asked). Others are dropped.
class SdlEventSource : public EventSource {
 public:
  bool poll(InputEvent& out) override;
  bool pending() override;
  void wait(int timeout_ms) override;

 private:
  bool fetch(InputEvent& out);
  bool has_next_ = false;
  InputEvent next_;
};

}  // namespace dv
