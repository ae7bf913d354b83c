#include "support/virtual_clock.hpp"

#include <stdexcept>

#include "platform/event_source.hpp"

namespace dv {

void VirtualClock::waitUntil(std::uint64_t deadline, EventSource& events) {
  events.wait(0);  // input from outside is read, without time passing
  if (events.pending()) return;
  if (deadline == kForever) {
    throw std::logic_error("virtual clock: the loop would wait for ever (no timer, no event)");
  }
  if (deadline > now_) now_ = deadline;
}

}  // namespace dv
