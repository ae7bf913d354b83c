/*
 * Replays the timer's once-a-second position reads to find the restart period.
 */
#include "audio/music_loop.hpp"

#include <algorithm>
#include <cmath>

namespace dv {

std::uint32_t musicLoopPeriodMs(double length_seconds) {
  const double length = std::max(0.0, length_seconds);
  double last = 0;
  for (std::uint32_t tick = 1;; ++tick) {
    // For a length of 2.4, ticks read 1, 2, then 2 again, so the period is 3000 ms; a length of 0
    // gives 1000.
    const double read = std::nearbyint(std::min(static_cast<double>(tick), length));
    if (read == last) return tick * 1000;
    last = read;
  }
}

}  // namespace dv
