#pragma once
// Time for headless tests and tools.

#include <cstdint>

#include "platform/clock.hpp"

namespace dv {

// The clock of headless tests: time moves only when told to. Waiting jumps straight to the
// deadline; waiting for ever is a fault of the test (nothing could ever happen) and throws.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(std::uint64_t start_ms = 0) : now_(start_ms) {}
  std::uint64_t now() const override { return now_; }
  void waitUntil(std::uint64_t deadline, EventSource& events) override;
  void advance(std::uint64_t ms) { now_ += ms; }

 private:
  std::uint64_t now_;
};

}  // namespace dv
