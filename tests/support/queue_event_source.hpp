#pragma once
// Input for headless tests and tools.

#include <deque>

#include "platform/event_source.hpp"

namespace dv {

// Events a test puts in by hand; never blocks.
class QueueEventSource : public EventSource {
 public:
  void push(const InputEvent& e) { queue_.push_back(e); }
  bool poll(InputEvent& out) override {
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
  }
  bool pending() override { return !queue_.empty(); }
  void wait(int) override {}

 private:
  std::deque<InputEvent> queue_;
};

}  // namespace dv
