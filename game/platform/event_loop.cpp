/*
 * Runs the game's windows on one thread: every dispatch fires the due timers first, then drains
 * the events already waiting, and run, runFor and showModal are all loops of that dispatch
 * followed by a wait on the clock. Timers and windows register themselves through the friend-only
 * hooks, and the loop keeps only raw pointers to them, so each entry stays until removeTimer,
 * windowClosed or unbindNative takes it out. Routing goes in a fixed order: quit requests first,
 * then Alt+Enter, then keys to keyTarget(), and everything else to the window bound to the event's
 * native id, filtered by the innermost modal.
 */
#include "platform/event_loop.hpp"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "platform/timer.hpp"
#include "platform/window.hpp"
#include "play/key_codes.hpp"

namespace dv {

EventLoop::EventLoop(Clock& clock, EventSource& events) : clock_(clock), events_(events) {}

void EventLoop::addTimer(Timer* t) {
  // Ids start at 1 and only grow, so sorting by (due, id) breaks ties in creation order. A timer
  // destroyed and another created at the same address never share an id.
  t->id_ = next_timer_id_++;
  timers_.push_back(t);
}

void EventLoop::removeTimer(Timer* t) {
  // Does nothing for a timer that is not in the list.
  std::erase(timers_, t);
}

std::optional<std::uint64_t> EventLoop::nextDue() const {
  std::optional<std::uint64_t> best;
  for (const Timer* t : timers_) {
    if (t->armed() && (!best || t->due_ < *best)) best = t->due_;
  }
  // Stays empty when no timer is armed; callers then wait with kForever, so only an event can wake
  // them.
  return best;
}

void EventLoop::fireDueTimers() {
  const std::uint64_t now = clock_.now();
  // Timers may be created, changed or destroyed by any handler, so the pass works on ids
  // and looks each one up again before firing it.
  std::vector<std::tuple<std::uint64_t, std::uint64_t>> due;  // (due time, id)
  for (const Timer* t : timers_) {
    if (t->armed() && t->due_ <= now) due.emplace_back(t->due_, t->id_);
  }
  // Earliest due first; equal due times fall back to the id, which means creation order.
  std::sort(due.begin(), due.end());
  for (const auto& entry : due) {
    const std::uint64_t id = std::get<1>(entry);
    auto it = std::find_if(timers_.begin(), timers_.end(), [id](Timer* t) { return t->id_ == id; });
    // An earlier handler in this pass destroyed this timer.
    if (it == timers_.end()) continue;
    Timer* t = *it;
    // An earlier handler disarmed this timer or moved it later, so it is not due any more.
    if (!t->armed() || t->due_ > now) continue;
    // The next tick keeps the rhythm; ticks missed while busy are dropped, not queued.
    t->due_ += t->interval_;
    // Example: interval 100, due 1000, now 1050 gives due 1100. With now 1350, 1100 is already
    // past, so due becomes 1450 and the ticks at 1100 to 1300 never fire.
    if (t->due_ <= now) t->due_ = now + t->interval_;
    // The handler may destroy its own timer (closing its window), so it runs from a copy.
    std::function<void()> handler = t->handler_;
    if (handler) handler();
    // Once quit() is called, the remaining due timers wait, and since the loop is quitting they
    // never run.
    if (quit_) return;
  }
}

void EventLoop::dispatchPending() {
  fireDueTimers();
  // poll() only hands out events that have already been read, so this drain never blocks; new
  // input arrives only during waitUntil.
  InputEvent e;
  while (!quit_ && events_.poll(e)) deliver(e);
}

void EventLoop::run() {
  while (!quit_) {
    dispatchPending();
    if (quit_) break;
    clock_.waitUntil(nextDue().value_or(Clock::kForever), events_);
  }
}

void EventLoop::runFor(std::uint64_t ms) {
  const std::uint64_t deadline = clock_.now() + ms;
  for (;;) {
    dispatchPending();
    // The deadline is checked after dispatching, so even ms = 0 gets one full dispatch.
    if (quit_ || clock_.now() >= deadline) return;
    // Taking the minimum keeps the sleep from passing the deadline when the next timer is later or
    // there is none.
    clock_.waitUntil(std::min(deadline, nextDue().value_or(Clock::kForever)), events_);
  }
}

void EventLoop::showModal(Window& w) {
  if (quit_) return;  // the program is ending: nothing more is shown
  // This is read before w is pushed, so keyTarget() still names the window w is shown over: the
  // previous modal or the window opened last.
  modal_owner_native_ = nativeOf(keyTarget());
  modal_stack_.push_back(&w);
  struct Pop {
    EventLoop& loop;
    Window* w;
    // Erasing by value runs on every exit, including a throw from the script or a handler, and
    // works whatever order nested modals unwind in.
    ~Pop() { std::erase(loop.modal_stack_, w); }
  } pop{*this, &w};
  // A window that is already open is made modal without being opened again.
  if (!w.isOpen()) w.open();
  if (modal_script_) {
    modal_script_(w);
    if (w.isOpen() && !quit_) {
      // The throw still pops w from the stack through Pop.
      throw std::logic_error("modal script left window '" + w.name() + "' open");
    }
    return;
  }
  // This is the same dispatch-and-wait as run(), so the timers of every window keep firing; it
  // ends when w closes or the loop quits.
  while (w.isOpen() && !quit_) {
    dispatchPending();
    if (!w.isOpen() || quit_) break;
    clock_.waitUntil(nextDue().value_or(Clock::kForever), events_);
  }
}

Window* EventLoop::keyTarget() const {
  for (auto it = modal_stack_.rbegin(); it != modal_stack_.rend(); ++it) {
    // A modal that has closed but whose nested loop has not returned yet is skipped.
    if ((*it)->isOpen()) return *it;
  }
  return open_order_.empty() ? nullptr : open_order_.back();
}

void EventLoop::windowOpened(Window* w) {
  std::erase(open_order_, w);
  // Erase first, then push, so a reopened window moves to the back and never appears twice.
  open_order_.push_back(w);
}

void EventLoop::windowClosed(Window* w) {
  std::erase(open_order_, w);
  // Dropping the native bindings keeps later events for that native id from reaching the closed
  // window.
  std::erase_if(natives_, [w](const auto& n) { return n.second == w; });
}

void EventLoop::bindNative(std::uint32_t native_id, Window* w) {
  // Each native id maps to one window; binding it again replaces the old entry.
  unbindNative(native_id);
  natives_.emplace_back(native_id, w);
}

void EventLoop::unbindNative(std::uint32_t native_id) {
  std::erase_if(natives_, [native_id](const auto& n) { return n.first == native_id; });
}

std::uint32_t EventLoop::nativeOf(const Window* w) const {
  for (const auto& [id, owner] : natives_) {
    if (owner == w) return id;
  }
  return 0;
}

Window* EventLoop::windowFor(std::uint32_t native_id) const {
  for (const auto& [id, w] : natives_) {
    if (id == native_id) return w;
  }
  return nullptr;
}

void EventLoop::deliver(const InputEvent& e) {
  using K = InputEvent::Kind;
  if (e.kind == K::QuitRequest) {
    if (on_quit_request_) on_quit_request_();
    return;
  }
  // Bit 4 is Alt, so Alt+Shift+Enter matches too. Repeats are swallowed without toggling.
  if (e.kind == K::KeyDown && e.key_code == kKeyEnter && (e.shift & 4) && on_mode_toggle_) {
    if (!e.repeat) on_mode_toggle_();
    return;
  }
  if (e.kind == K::KeyDown || e.kind == K::KeyUp) {
    // Keys ignore native_window and follow the loop's own focus order.
    Window* w = keyTarget();
    if (!w) return;
    if (e.kind == K::KeyDown) {
      w->keyDown(e.key_code, e.shift);
    } else {
      w->keyUp(e.key_code, e.shift);
    }
    return;
  }
  Window* w = windowFor(e.native_window);
  if (!w) return;
  if (e.kind == K::Exposed || e.kind == K::SizeChanged) {
    // Exposure and resizing reach a window even under a modal, so it can repaint.
    w->exposed();
    return;
  }
  // While a modal window is up, pointer input and close requests reach only it.
  const Window* modal = modal_stack_.empty() ? nullptr : modal_stack_.back();
  // Events for native ids with no window were already dropped above; here windows other than the
  // modal lose pointer input and close requests.
  if (modal && w != modal) return;
  switch (e.kind) {
    case K::MouseDown:
      w->mouseDown(e.x, e.y, e.button);
      break;
    case K::MouseUp:
      w->mouseUp(e.x, e.y, e.button);
      break;
    case K::MouseMove:
      w->mouseMove(e.x, e.y);
      break;
    case K::CloseRequest:
      w->closeRequested();
      break;
    default:
      break;
  }
}

}  // namespace dv
