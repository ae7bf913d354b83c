/*
 * Keeps a timer's next due time on its loop's clock and stays registered with the loop for its
 * whole life; enabling or a new interval restarts the count from now, while skips shift the due
 * time by whole intervals so the rhythm is kept.
 */
#include "platform/timer.hpp"

#include "platform/event_loop.hpp"

namespace dv {

Timer::Timer(EventLoop& loop, std::uint32_t interval_ms, bool enabled,
             std::function<void()> handler)
    : loop_(loop), interval_(interval_ms), enabled_(enabled), handler_(std::move(handler)) {
  due_ = loop_.clock().now() + interval_;
  loop_.addTimer(this);
}

Timer::~Timer() {
  loop_.removeTimer(this);
}

void Timer::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) due_ = loop_.clock().now() + interval_;
}

void Timer::setInterval(std::uint32_t ms) {
  interval_ = ms;
  due_ = loop_.clock().now() + interval_;
}

void Timer::skipUntil(std::uint64_t when) {
  if (!armed() || when <= due_) return;
  // Rounds the gap up to whole intervals: with due 100, interval 30 and when 170, (70+29)/30 gives
  // 3, so due becomes 190.
  due_ += (when - due_ + interval_ - 1) / interval_ * interval_;
}

void Timer::unskip() {
  if (!armed()) return;
  const std::uint64_t now = loop_.clock().now();
  if (due_ <= now + interval_) return;
  // With due 300, now 100 and interval 30, 199/30 gives 6 intervals back, so due becomes 120.
  due_ -= (due_ - now - 1) / interval_ * interval_;
}

}  // namespace dv
