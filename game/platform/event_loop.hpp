#pragma once
// The one-thread event loop of the game: window timers, input routing and modal shows.
// Everything a window does runs from here, one handler at a time.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/clock.hpp"
#include "platform/event_source.hpp"

namespace dv {

class Timer;
class Window;

class EventLoop {
 public:
  EventLoop(Clock& clock, EventSource& events);
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  Clock& clock() { return clock_; }

  // Fires every timer due now (each at most once, earliest first, ties in creation order),
  // then delivers the events that are waiting.
  void dispatchPending();
  // Runs until quit(): dispatch, then sleep until the earliest due timer or the next event.
  void run();
  // Runs until the clock has moved `ms` on (on a virtual clock: instantly, tick by tick).
  void runFor(std::uint64_t ms);
  // Makes run() and every modal show return; a quitting loop stays quitting.
  void quit() { quit_ = true; }
  bool quitting() const { return quit_; }

  // Shows `w` modally: opens it when it is closed, then runs a nested loop until it closes.
  // Meanwhile input reaches `w` only; the timers of every window keep firing. With a modal
  // script set, the script answers instead of the nested loop and must close `w`. A quitting
  // loop shows nothing.
  void showModal(Window& w);
  void setModalScript(std::function<void(Window&)> script) { modal_script_ = std::move(script); }
  bool inModal() const { return !modal_stack_.empty(); }
  // While a modal window opens: the native window of the window it was shown over (its
  // owner), 0 when that has none.
  std::uint32_t modalOwnerNative() const { return modal_owner_native_; }
  // What a quit request from outside the program does (nothing when unset).
  void setQuitRequestHandler(std::function<void()> handler) {
    on_quit_request_ = std::move(handler);
  }

  // What Alt+Enter does: switching between full screen and a window. Once set, an Alt+Enter
  // key-down reaches no window, whichever is active or modal; it runs `toggle` once per
  // press (auto-repeats do nothing).
  void setScreenModeToggle(std::function<void()> toggle) { on_mode_toggle_ = std::move(toggle); }

  // The window that gets key events: the innermost modal window, else the window opened
  // last that is still open; nullptr when none.
  Window* keyTarget() const;
  // Routes one input event as the loop does (public so tests can inject input directly).
  void deliver(const InputEvent& e);

  // Earliest due time of the armed timers, if any.
  std::optional<std::uint64_t> nextDue() const;

 private:
  friend class Timer;
  friend class Window;
  void addTimer(Timer* t);
  void removeTimer(Timer* t);
  void fireDueTimers();
  void windowOpened(Window* w);
  void windowClosed(Window* w);
  void bindNative(std::uint32_t native_id, Window* w);
  void unbindNative(std::uint32_t native_id);
  Window* windowFor(std::uint32_t native_id) const;
  std::uint32_t nativeOf(const Window* w) const;

  Clock& clock_;
  EventSource& events_;
  std::vector<Timer*> timers_;
  std::uint64_t next_timer_id_ = 1;
  std::vector<Window*> open_order_;
  std::vector<Window*> modal_stack_;
  std::vector<std::pair<std::uint32_t, Window*>> natives_;
  std::function<void(Window&)> modal_script_;
  std::function<void()> on_quit_request_;
  std::function<void()> on_mode_toggle_;
  std::uint32_t modal_owner_native_ = 0;
  bool quit_ = false;
};

}  // namespace dv
