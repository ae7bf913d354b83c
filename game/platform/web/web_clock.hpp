#pragma once
// Time in the page. The wait hands the page back to the browser (Asyncify) until the deadline
// or the next input, so timers and modal dialogs never freeze it. A fast clock does not wait
// for deadlines: it jumps to them, so a recording plays as quickly as the steps run (the page
// still gets its turn now and then).

#include <functional>

#include "platform/clock.hpp"

namespace dv {

class WebClock : public Clock {
 public:
  // `before_wait` runs before every wait (the loop is between rounds: a good time to keep
  // what the round wrote).
  explicit WebClock(bool fast = false, std::function<void()> before_wait = nullptr);
  std::uint64_t now() const override;
  void waitUntil(std::uint64_t deadline, EventSource& events) override;

 private:
  bool fast_;
  std::function<void()> before_wait_;
  double start_ms_;
  std::uint64_t virtual_ms_ = 0;
  int jumps_ = 0;
};

}  // namespace dv
