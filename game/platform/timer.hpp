#pragma once
// A window timer: fires its handler from the event loop every `interval` ms while enabled.

#include <cstdint>
#include <functional>

namespace dv {

class EventLoop;

class Timer {
 public:
  // Created enabled or not; an enabled timer first fires one full interval after creation.
  Timer(EventLoop& loop, std::uint32_t interval_ms, bool enabled, std::function<void()> handler);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool enabled() const { return enabled_; }
  // Switching on starts a full interval from now; switching off stops it; setting the state it
  // already has changes nothing.
  void setEnabled(bool on);
  std::uint32_t interval() const { return interval_; }
  // Starts a full interval from now. An interval of 0 never fires.
  void setInterval(std::uint32_t ms);
  // For firings known to change nothing: the next one is the first of its rhythm at or after
  // `when`; the ones before are skipped (the loop sleeps through them). Only while armed.
  void skipUntil(std::uint64_t when);
  // Takes back the skips still ahead: the next firing is the first of its rhythm after now.
  void unskip();
  // When it fires next (clock ms); meaningful while enabled with a nonzero interval.
  std::uint64_t due() const { return due_; }
  bool armed() const { return enabled_ && interval_ > 0; }

 private:
  friend class EventLoop;
  EventLoop& loop_;
  std::uint32_t interval_;
  bool enabled_;
  std::uint64_t due_ = 0;
  std::uint64_t id_ = 0;
  std::function<void()> handler_;
};

}  // namespace dv
