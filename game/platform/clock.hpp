#pragma once
// Time for the event loop: milliseconds since an arbitrary start, never going backwards.

#include <cstdint>

namespace dv {

class EventSource;

class Clock {
 public:
  // A deadline that never comes: wait for the next event only.
  static constexpr std::uint64_t kForever = UINT64_MAX;

  virtual ~Clock() = default;
  virtual std::uint64_t now() const = 0;
  // Returns when `deadline` (in now() units) has come or `events` has an event waiting,
  // whichever is first; may return early. Called by the event loop only.
  virtual void waitUntil(std::uint64_t deadline, EventSource& events) = 0;
};

}  // namespace dv
