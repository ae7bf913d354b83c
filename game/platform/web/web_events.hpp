#pragma once
// Input in the page: the keyboard by physical key (emscripten's HTML5 API, the same key codes
// as the desktop), and events the backend itself posts.

#include <deque>

#include "platform/event_source.hpp"

namespace dv {

class WebEventSource : public EventSource {
 public:
  // Starts listening on the page's window.
  WebEventSource();
  ~WebEventSource() override;
  WebEventSource(const WebEventSource&) = delete;
  WebEventSource& operator=(const WebEventSource&) = delete;

  bool poll(InputEvent& out) override;
  bool pending() override { return !queue_.empty(); }
  void wait(int timeout_ms) override;

  // Queues `event` and wakes the wait.
  void post(const InputEvent& event);

 private:
  std::deque<InputEvent> queue_;
};

}  // namespace dv
