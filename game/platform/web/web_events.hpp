#pragma once
// Input in the page: the keyboard by physical key (emscripten's HTML5 API, the same key codes
// as the desktop), gamepads (read every kPadPollMs while one is connected: the Gamepad API
// announces no presses), and events the backend itself posts.

#include <deque>
#include <functional>

#include "platform/event_source.hpp"
#include "platform/pad_keys.hpp"
#include "web/web_pads.hpp"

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
  // What has the keys when a pad's button goes down (PadKeys' context).
  void setPadContext(std::function<PadContext()> context) { pad_context_ = std::move(context); }

  static constexpr int kPadPollMs = 16;

 private:
  // Appends the pads' key events since the last look.
  void readPads();

  std::deque<InputEvent> queue_;
  WebPads pads_;
  bool pads_seen_ = false;  // a pad was connected at the last look
  std::function<PadContext()> pad_context_;
};

}  // namespace dv
