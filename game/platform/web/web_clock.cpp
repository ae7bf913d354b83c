#include "web/web_clock.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/event_source.hpp"
#include "web/web_glue.hpp"

namespace dv {
namespace {

// A fast clock lets the page run after this many jumps.
constexpr int kJumpsPerBreath = 200;
// The longest single wait (a deadline "forever" waits for input in rounds of this).
constexpr std::uint64_t kLongestWaitMs = 1000 * 60 * 60;

}  // namespace

WebClock::WebClock(bool fast, std::function<void()> before_wait)
    : fast_(fast), before_wait_(std::move(before_wait)), start_ms_(emscripten_get_now()) {}

std::uint64_t WebClock::now() const {
  if (fast_) return virtual_ms_;
  return std::uint64_t(std::max(0.0, std::floor(emscripten_get_now() - start_ms_)));
}

void WebClock::waitUntil(std::uint64_t deadline, EventSource& events) {
  if (before_wait_) before_wait_();
  if (events.pending()) return;
  if (fast_ && deadline != kForever) {
    virtual_ms_ = std::max(virtual_ms_, deadline);
    if (++jumps_ % kJumpsPerBreath == 0) dv_wait(0);
    return;
  }
  const std::uint64_t t = now();
  if (deadline != kForever && deadline <= t) return;
  const std::uint64_t ms =
      deadline == kForever ? kLongestWaitMs : std::min(deadline - t, kLongestWaitMs);
  // The event source's own wait: it wakes for a key, and cuts the wait into polls while a
  // gamepad is connected (the Gamepad API has no events to wake it).
  events.wait(int(ms));
}

}  // namespace dv
